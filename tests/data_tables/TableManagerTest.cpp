/*
 * Checks how a TableManager turns CSV rows into records, keyed lookups and per-mode stage answers,
 * and how it loads the same tables from a data folder. One fixture parses the small tables below
 * in memory and hands the rows to the fill methods; the other writes them as files and goes
 * through LoadGameTable with a finish callback. Both draw on the same constants, so the expected
 * counts and lists are worked out from those rows, and editing a row means going through the tests
 * of both fixtures.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "data/inspect/InspectTables.h"
#include "data/table/CSVReader.h"
#include "data/table/TableManager.h"
#include "data_tables/TableFolder.h"
#include "game/singleton/SingletonSupport.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace {

using nlohmann::json;

// Mode 1 comes back to group 1 after group 2, repeats an asset number within
// group 2 and writes one number with leading zeros; mode 2 has one row.
constexpr std::string_view STAGES =
    "\xEF\xBB\xBFMode,Group,Index,TypeA,TypeB,Bg\r\n"
    "1,1,1,011,1,Bg_A\r\n"
    "1,1,2,12,2,Bg_Later\r\n"
    "1,2,3,13,1,Bg_B\r\n"
    "2,1,1,21,3,Bg_C\r\n"
    "1,2,4,14,2,Bg_B\r\n"
    "1,2,5,15,2,Bg_B\r\n"
    "1,1,6,16,3,Bg_A\r\n";

// Every lookup table repeats one key; the later row must answer.
constexpr std::string_view CHARACTERS =
    "Id,Name,Image,GetType,PriceType,Price\n"
    "1,Player_01,Ch_01,1,0,0\n"
    "2,Old,Ch_02,3,1,100\n"
    "2,New,Ch_02b,3,2,0\n";
constexpr std::string_view PUNCHES =
    "Id,Name,PunchName,Image,GetType,PriceType,Price\n"
    "1,Punch_01,Punch_01,Missile_01,1,0,0\n"
    "1,Punch_01b,Punch_01b,Missile_01b,1,0,0\n";
constexpr std::string_view REWARDS =
    "Index,ItemType,Id,GetStep\n"
    "1,2,2,3\n"
    "2,3,1,3\n"
    "2,4,5,4\n";
// The key here is the pair of type and index: Sofa (1, 1) and Lamp (2, 1) live side by side, while
// Plant takes over (2, 1) from Lamp.
constexpr std::string_view BASE_ITEMS =
    "BaseItemType,Index,Name,Image,PriceType,Price\n"
    "1,1,Sofa,Main_01,1,500\n"
    "2,1,Lamp,Sub_01,1,200\n"
    "2,1,Plant,Sub_02,1,300\n";
constexpr std::string_view VISITORS =
    "Id,Name,Image,RewardGold\n"
    "1,Chef,Visitor_01,100\n"
    "1,Pirate,Visitor_02,150\n";

struct TableFile {
    std::string_view name;
    std::string_view bytes;
};

// The missing-table test leaves out one entry at a time and expects five filled tables, so adding
// an entry changes that count too.
const TableFile ALL_TABLES[] = {
    {"Table/Table_Stage", STAGES},        {"Table/Table_Reward", REWARDS},
    {"Table/Table_Ch", CHARACTERS},       {"Table/Table_Punch", PUNCHES},
    {"Table/Table_BaseItem", BASE_ITEMS}, {"Table/Table_Visitor", VISITORS},
};

void WriteAllBut(const tabletest::TableFolder& folder, std::string_view skipped) {
    for (const TableFile& table : ALL_TABLES) {
        if (table.name != skipped) folder.Write(table.name, table.bytes);
    }
}

// Passes the raw bytes on, so the byte order mark and CRLF line ends of STAGES are left to the
// parser.
std::vector<CSVRow> Rows(std::string_view bytes) {
    return CSVReader::ParseRows(bytes);
}

// A manager filled straight from the fixture rows.
class FilledTables : public testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so a refill in one test does not reach
    // the next.
    FilledTables() {
        tables.FillStageTable(Rows(STAGES));
        tables.FillRewardTable(Rows(REWARDS));
        tables.FillChTable(Rows(CHARACTERS));
        tables.FillPunchTable(Rows(PUNCHES));
        tables.FillBaseItemTable(Rows(BASE_ITEMS));
        tables.FillVisitorTable(Rows(VISITORS));
    }

    TableManager tables;
};

// The answer is JSON so that counts, lists and strings fit in one case table; the query text
// labels a failed comparison.
struct QueryCase {
    std::string query;
    std::function<json(const TableManager&)> ask;
    json answer;
};

// ModeStageNo answers the TypeB column of the row with that index, not its place in the group:
// index 1 of mode 2 gives 3. GetModeGroupStages lists those numbers without repeats, so the 1, 2,
// 2 of group 2 become 1, 2, while GetModeGroupStageIndexs keeps the indexes 3, 4, 5.
TEST_F(FilledTables, ModeQueriesAnswerFromTheRowsOfTheMode) {
    // Mode 1 has six rows and a rate total of 18, three for each. Its group 1 holds indexes 1, 2
    // and 6, so its last stage is 6 although group 2 comes in between. The background is that of
    // the group's first row, Bg_A rather than Bg_Later.
    const QueryCase cases[] = {
        {"GetModeStageCount(1)", [](auto& t) { return t.GetModeStageCount(1); }, 6},
        {"GetModeStageCount(2)", [](auto& t) { return t.GetModeStageCount(2); }, 1},
        {"ModeStageNo(1, 3)", [](auto& t) { return t.ModeStageNo(1, 3); }, 1},
        {"ModeStageNo(1, 6)", [](auto& t) { return t.ModeStageNo(1, 6); }, 3},
        {"ModeStageNo(2, 1)", [](auto& t) { return t.ModeStageNo(2, 1); }, 3},
        {"ModeStageGroupNo(1, 4)", [](auto& t) { return t.ModeStageGroupNo(1, 4); }, 2},
        {"ModeStageGroupNo(1, 6)", [](auto& t) { return t.ModeStageGroupNo(1, 6); }, 1},
        {"GetModeRateAllCount(1)", [](auto& t) { return t.GetModeRateAllCount(1); }, 18},
        {"GetModeGroups(1)", [](auto& t) { return t.GetModeGroups(1); }, {1, 2}},
        {"GetModeGroupStages(1, 1)", [](auto& t) { return t.GetModeGroupStages(1, 1); }, {1, 2, 3}},
        {"GetModeGroupStages(1, 2)", [](auto& t) { return t.GetModeGroupStages(1, 2); }, {1, 2}},
        {"GetModeGroupStageIndexs(1, 1)",
         [](auto& t) { return t.GetModeGroupStageIndexs(1, 1); },
         {1, 2, 6}},
        {"GetModeGroupStageIndexs(1, 2)",
         [](auto& t) { return t.GetModeGroupStageIndexs(1, 2); },
         {3, 4, 5}},
        {"GetModeStageIndexs(1)",
         [](auto& t) { return t.GetModeStageIndexs(1); },
         {1, 2, 3, 4, 5, 6}},
        {"GetModeStageIndexs(2)", [](auto& t) { return t.GetModeStageIndexs(2); }, {1}},
        {"GetModeGroupLastStageNo(1, 1)", [](auto& t) { return t.GetModeGroupLastStageNo(1, 1); },
         6},
        {"GetModeGroupLastStageNo(1, 2)", [](auto& t) { return t.GetModeGroupLastStageNo(1, 2); },
         5},
        {"GetModeGroupLastStageNo(2, 1)", [](auto& t) { return t.GetModeGroupLastStageNo(2, 1); },
         1},
        {"GetGroupBg(1, 1)", [](auto& t) { return t.GetGroupBg(1, 1); }, "Bg_A"},
        {"GetGroupBg(1, 2)", [](auto& t) { return t.GetGroupBg(1, 2); }, "Bg_B"},
        {"ModeNums", [](auto& t) { return t.ModeNums; }, {1, 2}},
        {"stageNoA of 011", [](auto& t) { return t.ModeInfos().at(1).front().stageNoA; }, 11},
    };
    for (const QueryCase& c : cases) EXPECT_EQ(c.ask(tables), c.answer) << c.query;
}

// ModeStageNo and ModeStageGroupNo fall back to 1, not 0, so a caller can't tell an absent stage
// from a real answer of 1. Counts and the last stage fall back to 0, lists and backgrounds to
// empty.
TEST_F(FilledTables, AbsentModesGroupsAndStagesGiveTheDefaults) {
    // Indexes 0 and 7 lie just outside mode 1's range of 1 to 6. Empty lists are written as
    // json::array() because a default json value is null, which does not equal an empty array.
    const QueryCase cases[] = {
        {"GetModeStageCount(4)", [](auto& t) { return t.GetModeStageCount(4); }, 0},
        {"ModeStageNo(4, 1)", [](auto& t) { return t.ModeStageNo(4, 1); }, 1},
        {"ModeStageNo(1, 7)", [](auto& t) { return t.ModeStageNo(1, 7); }, 1},
        {"ModeStageNo(1, 0)", [](auto& t) { return t.ModeStageNo(1, 0); }, 1},
        {"ModeStageGroupNo(4, 2)", [](auto& t) { return t.ModeStageGroupNo(4, 2); }, 1},
        {"GetModeRateAllCount(4)", [](auto& t) { return t.GetModeRateAllCount(4); }, 0},
        {"GetModeGroups(4)", [](auto& t) { return t.GetModeGroups(4); }, json::array()},
        {"GetModeGroupStages(4, 1)", [](auto& t) { return t.GetModeGroupStages(4, 1); },
         json::array()},
        {"GetModeGroupStages(1, 3)", [](auto& t) { return t.GetModeGroupStages(1, 3); },
         json::array()},
        {"GetModeGroupStageIndexs(4, 1)", [](auto& t) { return t.GetModeGroupStageIndexs(4, 1); },
         json::array()},
        {"GetModeStageIndexs(4)", [](auto& t) { return t.GetModeStageIndexs(4); }, json::array()},
        {"GetModeGroupLastStageNo(1, 3)", [](auto& t) { return t.GetModeGroupLastStageNo(1, 3); },
         0},
        {"GetGroupBg(1, 3)", [](auto& t) { return t.GetGroupBg(1, 3); }, ""},
        {"GetGroupBg(4, 1)", [](auto& t) { return t.GetGroupBg(4, 1); }, ""},
    };
    for (const QueryCase& c : cases) EXPECT_EQ(c.ask(tables), c.answer) << c.query;
}

TEST_F(FilledTables, LookupsAnswerTheLastRowWithTheKey) {
    ASSERT_NE(tables.GetChInfo(2), nullptr);
    EXPECT_EQ(tables.GetChInfo(2)->name, "New");
    EXPECT_EQ(tables.GetChInfo(2)->priceType, PriceType::Ads);
    ASSERT_NE(tables.GetPunchInfo(1), nullptr);
    EXPECT_EQ(tables.GetPunchInfo(1)->punchName, "Punch_01b");
    ASSERT_NE(tables.GetRewardInfo(2), nullptr);
    EXPECT_EQ(tables.GetRewardInfo(2)->itemType, ItemType::BaseSub);
    EXPECT_EQ(tables.GetRewardInfo(2)->id, 5);
    ASSERT_NE(tables.GetVisitorInfo(1), nullptr);
    EXPECT_EQ(tables.GetVisitorInfo(1)->rewardGold, 150);
    ASSERT_NE(tables.GetBaseItemInfo(BaseItemType::Sub, 1), nullptr);
    EXPECT_EQ(tables.GetBaseItemInfo(BaseItemType::Sub, 1)->name, "Plant");
    // The lists keep every row in file order.
    EXPECT_EQ(tables.ChInfoList().size(), 3U);
    EXPECT_EQ(tables.VisitorInfoList().front().name, "Chef");
}

TEST_F(FilledTables, LookupsWithoutARowAnswerNothing) {
    EXPECT_EQ(tables.GetChInfo(3), nullptr);
    EXPECT_EQ(tables.GetPunchInfo(0), nullptr);
    EXPECT_EQ(tables.GetRewardInfo(3), nullptr);
    EXPECT_EQ(tables.GetVisitorInfo(2), nullptr);
    // Main has rows but none with index 2, while Punch on the next line has no base item rows at
    // all; both give null.
    EXPECT_EQ(tables.GetBaseItemInfo(BaseItemType::Main, 2), nullptr);
    EXPECT_EQ(tables.GetBaseItemInfo(BaseItemType::Punch, 1), nullptr);
}

TEST_F(FilledTables, RecordsCarryEveryColumn) {
    const TableStageInfo& stage = tables.ModeInfos().at(1).at(2);
    EXPECT_EQ(
        std::tie(stage.mode, stage.group, stage.index, stage.stageNoA, stage.stageNoB, stage.bg),
        std::make_tuple(1, 2, 3, 13, 1, std::string("Bg_B")));
    // The older of the two rows with Id 2. GetChInfo(2) answers the newer one, so this record is
    // read through the list.
    const TableChInfo& ch = tables.ChInfoList().at(1);
    EXPECT_EQ(
        std::tie(ch.id, ch.name, ch.image, ch.getType, ch.priceType, ch.price),
        std::make_tuple(2, std::string("Old"), std::string("Ch_02"), 3, PriceType::Gold, 100));
    const TablePunchInfo& punch = tables.PunchInfoList().at(0);
    EXPECT_EQ(std::tie(punch.name, punch.punchName, punch.image),
              std::make_tuple(std::string("Punch_01"), std::string("Punch_01"),
                              std::string("Missile_01")));
    const TableRewardInfo& reward = tables.RewardInfoList().at(0);
    EXPECT_EQ(std::tie(reward.index, reward.itemType, reward.id, reward.getStep),
              std::make_tuple(1, ItemType::Ch, 2, 3));
    const TableBaseItemInfo* sofa = tables.GetBaseItemInfo(BaseItemType::Main, 1);
    ASSERT_NE(sofa, nullptr);
    EXPECT_EQ(std::tie(sofa->name, sofa->image, sofa->priceType, sofa->price),
              std::make_tuple(std::string("Sofa"), std::string("Main_01"), PriceType::Gold, 500));
}

// Stages and characters pile up over repeated fills, while base items and visitors hold just the
// latest fill.
TEST_F(FilledTables, RefillAppendsStagesAndItemsButReplacesBaseItemsAndVisitors) {
    tables.FillStageTable(Rows("Mode,Group,Index,TypeA,TypeB,Bg\n3,1,1,1,1,Bg_D\n"));
    tables.FillChTable(Rows(CHARACTERS));
    tables.FillBaseItemTable(
        Rows("BaseItemType,Index,Name,Image,PriceType,Price\n1,2,Bed,Main_02,2,0\n"));
    tables.FillVisitorTable(Rows(VISITORS));
    // ModeNums is rebuilt from the latest stage rows, so it names mode 3 alone although the six
    // rows of mode 1 still answer queries.
    EXPECT_EQ(tables.ModeNums, std::vector<int>{3});
    EXPECT_EQ(tables.GetModeStageCount(1), 6);
    EXPECT_EQ(tables.GetModeStageCount(3), 1);
    EXPECT_EQ(tables.ChInfoList().size(), 6U);
    EXPECT_EQ(tables.GetBaseItemInfo(BaseItemType::Sub, 1), nullptr);
    EXPECT_NE(tables.GetBaseItemInfo(BaseItemType::Main, 2), nullptr);
    EXPECT_EQ(tables.VisitorInfoList().size(), 2U);
}

TEST_F(FilledTables, BadIntegerColumnIsLoggedAndReadsAsZero) {
    // A separate manager, because the fixture's own already holds three characters and the list
    // size below must count the bad row alone.
    TableManager bad;
    const engine::log::Capture log;
    bad.FillChTable(Rows("Id,Name,Price\n1.5,Odd,lots\n"));
    EXPECT_TRUE(log.Contains("Table/Table_Ch: column Id is not an integer: \"1.5\""));
    EXPECT_TRUE(log.Contains("Table/Table_Ch: column Price is not an integer: \"lots\""));
    // A bad cell does not drop its row: the record stays, with 0 in the columns that failed and
    // the name intact.
    ASSERT_EQ(bad.ChInfoList().size(), 1U);
    EXPECT_EQ(bad.ChInfoList()[0].id, 0);
    EXPECT_EQ(bad.ChInfoList()[0].price, 0);
    // The header has no GetType column; a missing column also reads as 0.
    EXPECT_EQ(bad.ChInfoList()[0].getType, 0);
    EXPECT_EQ(bad.ChInfoList()[0].name, "Odd");
}

// A cell that looks like a number is read as one and turned back into text, so 007 loses its zeros
// and 2.50 its last digit.
TEST_F(FilledTables, NumbersInTextColumnsReadAsTheirText) {
    TableManager numeric;
    numeric.FillVisitorTable(Rows("Id,Name,Image,RewardGold\n1,007,2.50,10\n"));
    ASSERT_EQ(numeric.VisitorInfoList().size(), 1U);
    EXPECT_EQ(numeric.VisitorInfoList()[0].name, "7");
    EXPECT_EQ(numeric.VisitorInfoList()[0].image, "2.5");
}

TEST_F(FilledTables, InspectionShowsTheRecordsAndTheModeAnswers) {
    // JSON object keys are strings, so stages sit under the mode as "1" and base items under type
    // and then index, while characters, punches, rewards and visitors are arrays in file order.
    // Enum values come out as numbers.
    const json inspected = InspectTables(tables);
    EXPECT_EQ(inspected["modeNums"], json({1, 2}));
    EXPECT_EQ(inspected["stages"]["1"].size(), 6U);
    EXPECT_EQ(inspected["stages"]["1"][0]["stageNoA"], 11);
    EXPECT_EQ(inspected["characters"][2]["name"], "New");
    EXPECT_EQ(inspected["characters"][2]["priceType"], 2);
    EXPECT_EQ(inspected["punches"][0]["punchName"], "Punch_01");
    EXPECT_EQ(inspected["rewards"][2]["itemType"], 4);
    EXPECT_EQ(inspected["baseItems"]["2"]["1"]["name"], "Plant");
    EXPECT_EQ(inspected["visitors"][1]["rewardGold"], 150);
    const json& mode1 = inspected["modes"][0];
    EXPECT_EQ(mode1["mode"], 1);
    EXPECT_EQ(mode1["stageCount"], 6);
    EXPECT_EQ(mode1["rateAllCount"], 18);
    EXPECT_EQ(mode1["stageIndexs"], json({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(mode1["groups"][0], json({{"group", 1},
                                        {"bg", "Bg_A"},
                                        {"stages", {1, 2, 3}},
                                        {"stageIndexs", {1, 2, 6}},
                                        {"lastStageNo", 6}}));
    EXPECT_EQ(inspected["modes"][1]["groups"][0]["bg"], "Bg_C");
}

// LoadGameTable reaches the reader through its singleton, so it runs in an engine.
class GameTableLoad : public testing::Test {
protected:
    // The members are built before this body runs, so folder and engine are in place when the
    // singletons are reset. The destructor resets again while both still exist.
    GameTableLoad() { singleton::ResetForNewRun(); }
    ~GameTableLoad() override { singleton::ResetForNewRun(); }

    // Declared before the engine, so the data folder is switched before the engine is built and
    // switched back after it is gone.
    tabletest::TableFolder folder;
    engine::Engine engine{std::make_unique<engine::SimulatedClock>()};
    TableManager tables;
    int finished = 0;
};

TEST_F(GameTableLoad, FillsEveryTableThenFinishesOnce) {
    WriteAllBut(folder, "");
    tables.LoadGameTable([this] {
        ++finished;
        // Everything is in place by the time the finish step runs.
        EXPECT_EQ(tables.VisitorInfoList().size(), 2U);
        EXPECT_EQ(tables.GetModeStageCount(1), 6);
    });
    // LoadGameTable reports before it returns: no engine frame runs between the call and this
    // check.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(tables.ModeNums, (std::vector<int>{1, 2}));
    EXPECT_EQ(tables.RewardInfoList().size(), 3U);
    EXPECT_EQ(tables.ChInfoList().size(), 3U);
    EXPECT_EQ(tables.PunchInfoList().size(), 2U);
    // Two although BASE_ITEMS has three rows: Lamp and Plant share type 2 and index 1, and just
    // one of them is kept.
    EXPECT_EQ(tables.BaseItemInfoList().size(), 2U);
}

TEST_F(GameTableLoad, MissingTableStillFinishesWithThatTableEmpty) {
    for (const TableFile& missing : ALL_TABLES) {
        SCOPED_TRACE(missing.name);
        // Becomes the data folder for this pass and hands back to the fixture's folder when the
        // pass ends, so files from an earlier pass can't stand in for the missing one.
        const tabletest::TableFolder only;
        WriteAllBut(only, missing.name);
        // A fresh manager for each pass, since stage and character rows left from an earlier one
        // would hide the missing table.
        TableManager partial;
        int calls = 0;
        partial.LoadGameTable([&calls] { ++calls; });
        EXPECT_EQ(calls, 1);
        const size_t filled =
            static_cast<size_t>(!partial.ModeInfos().empty()) + !partial.RewardInfoList().empty() +
            !partial.ChInfoList().empty() + !partial.PunchInfoList().empty() +
            !partial.BaseItemInfoList().empty() + !partial.VisitorInfoList().empty();
        EXPECT_EQ(filled, 5U);
    }
}

TEST_F(GameTableLoad, FinishStepMayStartAReload) {
    WriteAllBut(folder, "");
    // The lambda reaches itself through finish by reference, so finish has to outlive both loads.
    // The count ends the recursion: the first call starts the reload, the second just raises it to
    // 2.
    std::function<void()> finish = [&] {
        if (++finished == 1) tables.LoadGameTable(finish);
    };
    // The second load runs inside the finish step of the first. Mode 1 then has 6 + 6 = 12 stages.
    tables.LoadGameTable(finish);
    EXPECT_EQ(finished, 2);
    // The stage rows are appended again, the visitors replaced.
    EXPECT_EQ(tables.GetModeStageCount(1), 12);
    EXPECT_EQ(tables.VisitorInfoList().size(), 2U);
}

TEST_F(GameTableLoad, LoadHookNeverReports) {
    WriteAllBut(folder, "");
    // Load neither fills the tables nor calls back, unlike LoadGameTable; code that waited for its
    // callback would wait for ever.
    tables.Load([this] { ++finished; });
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(tables.ModeInfos().empty());
}

}  // namespace
