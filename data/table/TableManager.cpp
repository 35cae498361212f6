/*
 * Loads six CSV tables into typed collections and answers the game's queries from them.
 * LoadGameTable queues one ReadTable per table; each passes its parsed rows to a Fill method and
 * then counts down in TableLoaded, which runs the finish step after the last one. Stage queries go
 * through ModeRows, where a row's position is its stage number, and most lookups by key go through
 * FindLast. Returned pointers refer into the collections, so fetch them again after a reload,
 * since appending can move the records.
 */
#include "data/table/TableManager.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "data/table/CSVReader.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"

namespace {

const engine::TypeRegistration<TableManager> TABLE_MANAGER_TYPE("TableManager");

// CSVReader adds the data folder in front and ".csv" behind, so these carry no extension. Those
// same names open the warnings about bad cells.
constexpr std::string_view STAGE_TABLE = "Table/Table_Stage";
constexpr std::string_view REWARD_TABLE = "Table/Table_Reward";
constexpr std::string_view CH_TABLE = "Table/Table_Ch";
constexpr std::string_view PUNCH_TABLE = "Table/Table_Punch";
constexpr std::string_view BASE_ITEM_TABLE = "Table/Table_BaseItem";
constexpr std::string_view VISITOR_TABLE = "Table/Table_Visitor";

// Reads the columns of one row the way every loader does: the value as text,
// integer columns parsed from that text. The shipped tables hold integers in
// their integer columns; anything else is logged and read as 0.
class RowReader {
public:
    RowReader(const CSVRow& row, std::string_view table) : m_row(row), m_table(table) {}

    std::string Text(std::string_view column) const {
        // The map's transparent comparator lets the view be looked up without building a string.
        // An absent column reads as empty text, just like an empty cell.
        const auto found = m_row.find(column);
        return found == m_row.end() ? std::string() : CSVText(found->second);
    }

    // Going through text means a cell "3.0", typed as a float, prints as "3" and still reads as 3,
    // while "1.5" fails and gives 0. An absent or empty column also ends in the warning and 0.
    int Int(std::string_view column) const {
        const std::string text = Text(column);
        if (const std::optional<int> number = ParseInt32(text)) return *number;
        engine::log::Warning(std::string(m_table) + ": column " + std::string(column) +
                             " is not an integer: \"" + text + "\"");
        return 0;
    }

    template <class Enum>
    Enum Enumeration(std::string_view column) const {
        // The number is not checked against the enumerators, so an unlisted one is kept as it is.
        // An unreadable cell becomes 0, which is None in the enumerations used here.
        return static_cast<Enum>(Int(column));
    }

private:
    // Both members are borrowed, so a reader must not outlive the row it was made for; Text
    // returns its own string, which records can keep.
    const CSVRow& m_row;
    std::string_view m_table;
};

// One record per row, appended in file order.
template <class Info, class Read>
void AppendRecords(std::vector<Info>& records, const std::vector<CSVRow>& rows,
                   std::string_view table, Read read) {
    // Nothing is cleared here: a caller that wants to replace its list has to empty it first.
    for (const CSVRow& row : rows) records.push_back(read(RowReader(row, table)));
}

// Searching from the back makes the later of two rows with the same key win, including a row
// appended by a second load. The pointer to member lets one search serve records keyed by id and
// by index.
template <class Info, class Key>
const Info* FindLast(const std::vector<Info>& infos, Key Info::*key, Key value) {
    const auto found = std::find_if(infos.rbegin(), infos.rend(),
                                    [&](const Info& info) { return info.*key == value; });
    return found == infos.rend() ? nullptr : &*found;
}

// The distinct values of one field over the rows that pass `keep`, in row order.
template <class Keep>
std::vector<int> DistinctValues(const std::vector<TableStageInfo>* rows, int TableStageInfo::*field,
                                Keep keep) {
    std::vector<int> values;
    if (!rows) return values;
    for (const TableStageInfo& row : *rows) {
        // The linear search keeps first-seen order, which a sorted set would lose: groups 2, 2, 1,
        // 2 give 2, 1.
        if (keep(row) && std::find(values.begin(), values.end(), row.*field) == values.end()) {
            values.push_back(row.*field);
        }
    }
    return values;
}

std::vector<int> DistinctValues(const std::vector<TableStageInfo>* rows,
                                int TableStageInfo::*field) {
    return DistinctValues(rows, field, [](const TableStageInfo&) { return true; });
}

// Filters on the group before looking for repeats, so a value that also occurs in another group is
// still listed for this one.
std::vector<int> DistinctInGroup(const std::vector<TableStageInfo>* rows,
                                 int TableStageInfo::*field, int group) {
    return DistinctValues(rows, field,
                          [group](const TableStageInfo& row) { return row.group == group; });
}

}  // namespace

void TableManager::LoadGameTable(std::function<void()> finish) {
    // Stored before any load starts, because the reader calls back before it returns and the last
    // table needs the finish step in place.
    LoadFinish = std::move(finish);
    const std::pair<std::string_view, Fill> tables[] = {
        {STAGE_TABLE, &TableManager::FillStageTable},
        {REWARD_TABLE, &TableManager::FillRewardTable},
        {CH_TABLE, &TableManager::FillChTable},
        {PUNCH_TABLE, &TableManager::FillPunchTable},
        {BASE_ITEM_TABLE, &TableManager::FillBaseItemTable},
        {VISITOR_TABLE, &TableManager::FillVisitorTable},
    };
    loadList.clear();
    for (const auto& [file, fill] : tables) {
        // Each entry owns a copy of the file name and holds a plain pointer to the manager, which
        // must outlive the list's use.
        loadList.emplace_back(
            [this, file = std::string(file), fill = fill] { ReadTable(file, fill); });
    }
    // Set before the first load runs, since each ReadTable lowers it; setting it afterwards would
    // undo the countdown and the finish step would not run.
    loadCount = static_cast<int>(loadList.size());
    // A copy is walked: the loads finish at once here, and the last one runs
    // the finish step, which may start a reload.
    const std::vector<std::function<void()>> loads = loadList;
    for (const std::function<void()>& load : loads) load();
}

void TableManager::Load(std::function<void()> /*action*/) {}

void TableManager::ReadTable(const std::string& file, Fill fill) {
    auto done = [this, fill, file](std::optional<std::vector<CSVRow>> rows) {
        // A missing table was logged by the reader; its collection stays as
        // it is so that the start-up sequence still goes on.
        if (rows) {
            (this->*fill)(*rows);
            engine::log::Info("TableManager: loaded {} ({} rows)", file, rows->size());
        }
        // Counting comes after the fill, so the finish step sees the last table's records too. It
        // also runs for a table without rows, otherwise the count would never reach its end.
        TableLoaded();
    };
    if (CSVReader* reader = CSVReader::instance()) {
        reader->ReadNew(file, std::move(done));
    } else {
        // Without a reader the table still counts as done, leaving its collection untouched.
        done(std::nullopt);
    }
}

void TableManager::TableLoaded() {
    // The comparison uses the value before the decrement: with six tables the calls see 6, 5, 4,
    // 3, 2, 1, and only the one that sees 1 goes on. The decrement stands first so that it happens
    // even when no finish step was given; calling an empty function would throw.
    if (loadCount-- != 1 || !LoadFinish) return;
    // A copy runs, so that the step may even start a reload, which replaces
    // LoadFinish and the load list.
    const std::function<void()> finish = LoadFinish;
    finish();
}

void TableManager::FillStageTable(const std::vector<CSVRow>& rows) {
    ModeNums.clear();
    for (const CSVRow& row : rows) {
        const RowReader column(row, STAGE_TABLE);
        TableStageInfo info{
            .mode = column.Int("Mode"),
            .group = column.Int("Group"),
            .index = column.Int("Index"),
            .stageNoA = column.Int("TypeA"),
            .stageNoB = column.Int("TypeB"),
            .bg = column.Text("Bg"),
        };
        // ModeNums records the order of first appearance, which the sorted map cannot: rows of
        // modes 3, 1, 3 give 3, 1 here, while the map walks 1, 3.
        if (std::find(ModeNums.begin(), ModeNums.end(), info.mode) == ModeNums.end()) {
            ModeNums.push_back(info.mode);
        }
        // The push order fixes the stage numbers: a mode's first row is stage 1, so reordering
        // rows in the file renumbers its stages.
        modeInfos[info.mode].push_back(std::move(info));
    }
}

void TableManager::FillRewardTable(const std::vector<CSVRow>& rows) {
    // Rows that repeat an index all stay in the list; GetRewardInfo then finds the latest.
    AppendRecords(rewardInfoList, rows, REWARD_TABLE, [](const RowReader& column) {
        return TableRewardInfo{
            .index = column.Int("Index"),
            .itemType = column.Enumeration<ItemType>("ItemType"),
            .id = column.Int("Id"),
            .getStep = column.Int("GetStep"),
        };
    });
}

void TableManager::FillChTable(const std::vector<CSVRow>& rows) {
    AppendRecords(chInfoList, rows, CH_TABLE, [](const RowReader& column) {
        return TableChInfo{
            .id = column.Int("Id"),
            .name = column.Text("Name"),
            .image = column.Text("Image"),
            .getType = column.Int("GetType"),
            .priceType = column.Enumeration<PriceType>("PriceType"),
            .price = column.Int("Price"),
        };
    });
}

void TableManager::FillPunchTable(const std::vector<CSVRow>& rows) {
    AppendRecords(punchInfoList, rows, PUNCH_TABLE, [](const RowReader& column) {
        return TablePunchInfo{
            .id = column.Int("Id"),
            .name = column.Text("Name"),
            .punchName = column.Text("PunchName"),
            .image = column.Text("Image"),
            .getType = column.Int("GetType"),
            .priceType = column.Enumeration<PriceType>("PriceType"),
            .price = column.Int("Price"),
        };
    });
}

void TableManager::FillBaseItemTable(const std::vector<CSVRow>& rows) {
    roomItemInfoList.clear();
    for (const CSVRow& row : rows) {
        const RowReader column(row, BASE_ITEM_TABLE);
        const auto type = column.Enumeration<BaseItemType>("BaseItemType");
        const int index = column.Int("Index");
        TableBaseItemInfo info{
            .name = column.Text("Name"),
            .image = column.Text("Image"),
            .priceType = column.Enumeration<PriceType>("PriceType"),
            .price = column.Int("Price"),
        };
        // Type and index together form the key, so the same index may occur under two types. A
        // second row for type 1, index 2 overwrites the first and is logged as 1/2.
        const auto [entry, added] = roomItemInfoList[type].insert_or_assign(index, std::move(info));
        if (!added) {
            engine::log::Warning(std::string(BASE_ITEM_TABLE) + ": item " +
                                 std::to_string(static_cast<int>(type)) + "/" +
                                 std::to_string(index) + " is listed twice; the later row is kept");
        }
    }
}

void TableManager::FillVisitorTable(const std::vector<CSVRow>& rows) {
    // Needed because AppendRecords only adds; without it a reload would list each visitor twice.
    visitorInfoList.clear();
    AppendRecords(visitorInfoList, rows, VISITOR_TABLE, [](const RowReader& column) {
        return TableVisitorInfo{
            .id = column.Int("Id"),
            .name = column.Text("Name"),
            .image = column.Text("Image"),
            .rewardGold = column.Int("RewardGold"),
        };
    });
}

// An entry is created only when a row is pushed into it, so a non-null result has at least one
// row.
const std::vector<TableStageInfo>* TableManager::ModeRows(int mode) const {
    const auto found = modeInfos.find(mode);
    return found == modeInfos.end() ? nullptr : &found->second;
}

const TableStageInfo* TableManager::StageRow(int mode, int stageNo) const {
    const std::vector<TableStageInfo>* rows = ModeRows(mode);
    // Stage numbers start at 1: a mode with 10 rows accepts 1 to 10, while 0 and 11 give nullptr.
    // The check also keeps the subtraction below from wrapping round to a huge index.
    if (!rows || stageNo < 1 || stageNo > static_cast<int>(rows->size())) return nullptr;
    return &(*rows)[static_cast<size_t>(stageNo - 1)];
}

int TableManager::GetModeStageCount(int mode) const {
    const std::vector<TableStageInfo>* rows = ModeRows(mode);
    return rows ? static_cast<int>(rows->size()) : 0;
}

// Answers with the "TypeB" number. The fallback 1 looks the same as a real 1, so callers that must
// tell them apart should check the stage count first.
int TableManager::ModeStageNo(int mode, int stageNo) const {
    const TableStageInfo* row = StageRow(mode, stageNo);
    return row ? row->stageNoB : 1;
}

int TableManager::ModeStageGroupNo(int mode, int stageNo) const {
    const TableStageInfo* row = StageRow(mode, stageNo);
    return row ? row->group : 1;
}

int TableManager::GetModeRateAllCount(int mode) const {
    // A mode of 10 stages gives 30.
    return 3 * GetModeStageCount(mode);
}

std::vector<int> TableManager::GetModeGroups(int mode) const {
    return DistinctValues(ModeRows(mode), &TableStageInfo::group);
}

// Repeated asset numbers are merged, so the result can be shorter than the number of stages in the
// group.
std::vector<int> TableManager::GetModeGroupStages(int mode, int group) const {
    return DistinctInGroup(ModeRows(mode), &TableStageInfo::stageNoB, group);
}

std::vector<int> TableManager::GetModeGroupStageIndexs(int mode, int group) const {
    return DistinctInGroup(ModeRows(mode), &TableStageInfo::index, group);
}

std::vector<int> TableManager::GetModeStageIndexs(int mode) const {
    return DistinctValues(ModeRows(mode), &TableStageInfo::index);
}

// The result is a position in the whole mode, not within the group. The scan runs to the end
// because a group's rows need not be adjacent: groups 1, 1, 2, 1 give 4 for group 1 and 3 for
// group 2. No stage has number 0, so 0 clearly means no rows.
int TableManager::GetModeGroupLastStageNo(int mode, int group) const {
    int last = 0;
    if (const std::vector<TableStageInfo>* rows = ModeRows(mode)) {
        for (size_t i = 0; i < rows->size(); ++i) {
            if ((*rows)[i].group == group) last = static_cast<int>(i) + 1;
        }
    }
    return last;
}

std::string TableManager::GetGroupBg(int mode, int groupNo) const {
    if (const std::vector<TableStageInfo>* rows = ModeRows(mode)) {
        for (const TableStageInfo& row : *rows) {
            // The group's first row decides; a different background in its later rows has no
            // effect.
            if (row.group == groupNo) return row.bg;
        }
    }
    return {};
}

const TableChInfo* TableManager::GetChInfo(int id) const {
    return FindLast(chInfoList, &TableChInfo::id, id);
}

const TablePunchInfo* TableManager::GetPunchInfo(int id) const {
    return FindLast(punchInfoList, &TablePunchInfo::id, id);
}

const TableRewardInfo* TableManager::GetRewardInfo(int index) const {
    return FindLast(rewardInfoList, &TableRewardInfo::index, index);
}

const TableVisitorInfo* TableManager::GetVisitorInfo(int id) const {
    return FindLast(visitorInfoList, &TableVisitorInfo::id, id);
}

const TableBaseItemInfo* TableManager::GetBaseItemInfo(BaseItemType roomItemType, int index) const {
    // Uses find at both levels because indexing would add empty entries for unknown keys, which a
    // const method cannot do.
    const auto type = roomItemInfoList.find(roomItemType);
    if (type == roomItemInfoList.end()) return nullptr;
    const auto item = type->second.find(index);
    return item == type->second.end() ? nullptr : &item->second;
}
