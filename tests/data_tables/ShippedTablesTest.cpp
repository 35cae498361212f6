// The tables the game ships with, loaded the way start-up loads them, hold
// the shapes the modes, the inventory, the reward track and the base room
// rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

#include "data/table/TableManager.h"
#include "game/singleton/SingletonSupport.h"
#include "platform/assets/DataFolder.h"
#include "platform/engine/Engine.h"

namespace {

// OneTo(3) gives {1, 2, 3} and OneTo(0) an empty list; last must not be negative, as the cast
// would make it a huge size. Comparing a list with this checks its order, gaps and duplicates at
// once.
std::vector<int> OneTo(int last) {
    std::vector<int> numbers(static_cast<size_t>(last));
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

// Loads the tables once for the whole suite. The tests share them and only read, so they can run
// in any order.
class ShippedTables : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Singletons are shared by the whole test process, so they are reset on both sides of the
        // load: here before it and again once the engine is gone.
        singleton::ResetForNewRun();
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): SetDataFolder replaces it
        std::filesystem::path previous = engine::DataFolder();
        // The data folder is global and has to point at the shipped assets before the load starts;
        // the previous one is put back afterwards for other suites.
        engine::SetDataFolder(std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets");
        {
            // The engine lives just for the load and is destroyed before the data folder is
            // restored. The tables outlive it, so the tests query them with no engine running.
            engine::Engine engine(std::make_unique<engine::SimulatedClock>());
            tables = std::make_unique<TableManager>();
            // No frame is run in this scope, so the load has to call back without waiting for one.
            // AllSixTablesLoad checks the count.
            tables->LoadGameTable([] { ++finished; });
        }
        engine::SetDataFolder(previous);
        singleton::ResetForNewRun();
    }
    // Frees the tables at the end of the suite instead of leaving them to the destruction of
    // statics at exit.
    static void TearDownTestSuite() { tables.reset(); }

    static inline std::unique_ptr<TableManager> tables;
    static inline int finished = 0;
};

// The expected layout of a mode, in which each group has the same number of stages.
struct ModeShape {
    int mode;
    int groups;
    int stagesPerGroup;
};

TEST_F(ShippedTables, AllSixTablesLoad) {
    // The callback reports the load as a whole: one call, not one per table.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(tables->ModeNums, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ShippedTables, EveryModeHasItsGroupsOfStages) {
    const ModeShape shapes[] = {{1, 6, 5}, {2, 3, 5}, {3, 2, 5}, {4, 2, 5}};
    for (const ModeShape& shape : shapes) {
        SCOPED_TRACE("mode " + std::to_string(shape.mode));
        const int count = shape.groups * shape.stagesPerGroup;
        EXPECT_EQ(tables->GetModeStageCount(shape.mode), count);
        // The total is three per stage: mode 1 has 6 * 5 = 30 stages, which makes 90.
        EXPECT_EQ(tables->GetModeRateAllCount(shape.mode), 3 * count);
        EXPECT_EQ(tables->GetModeGroups(shape.mode), OneTo(shape.groups));
        // Stage buttons and challenge sets use the indexes as stage numbers.
        EXPECT_EQ(tables->GetModeStageIndexs(shape.mode), OneTo(count));
        for (int group = 1; group <= shape.groups; ++group) {
            SCOPED_TRACE("group " + std::to_string(group));
            // Stages are numbered in two ways. Within a group they start again at 1, while the
            // last stage number counts through the mode: group 2 of mode 1 holds 1 to 5 and ends
            // at 10.
            EXPECT_EQ(tables->GetModeGroupStages(shape.mode, group), OneTo(shape.stagesPerGroup));
            EXPECT_EQ(tables->GetModeGroupLastStageNo(shape.mode, group),
                      group * shape.stagesPerGroup);
            EXPECT_FALSE(tables->GetGroupBg(shape.mode, group).empty());
        }
        for (int stageNo = 1; stageNo <= count; ++stageNo) {
            // Turns a number counted through the mode into a group and a place in it. With five
            // per group, stage 7 gives 6 / 5 + 1 = 2 and 6 % 5 + 1 = 2. Taking 1 off first keeps
            // stage 5 in group 1 as its fifth.
            const int group = (stageNo - 1) / shape.stagesPerGroup + 1;
            EXPECT_EQ(tables->ModeStageGroupNo(shape.mode, stageNo), group) << "stage " << stageNo;
            EXPECT_EQ(tables->ModeStageNo(shape.mode, stageNo),
                      (stageNo - 1) % shape.stagesPerGroup + 1)
                << "stage " << stageNo;
        }
    }
}

// Characters and punches share the rules of how they are obtained.
template <class Info>
void ExpectObtainableItems(const std::vector<Info>& infos, ItemType itemType,
                           const std::vector<TableRewardInfo>& rewards) {
    std::set<int> ids;
    std::set<int> getTypes;
    std::set<PriceType> priceTypes;
    for (const Info& info : infos) {
        SCOPED_TRACE("id " + std::to_string(info.id));
        // insert reports false in second when the id was already there.
        EXPECT_TRUE(ids.insert(info.id).second) << "repeated id";
        EXPECT_FALSE(info.name.empty());
        EXPECT_FALSE(info.image.empty());
        getTypes.insert(info.getType);
        priceTypes.insert(info.priceType);
        const bool free = info.getType == 1 || info.getType == 4;
        // Checks both directions: getType 1 and 4 must have no price type, and the other types
        // must have one.
        EXPECT_EQ(info.priceType == PriceType::None, free) << "getType " << info.getType;
        // Also both ways: a Gold item needs a positive price, and an item paid by ads or not at
        // all must not have one.
        EXPECT_EQ(info.price > 0, info.priceType == PriceType::Gold);
        // An item that only the reward track unlocks must be on it.
        const bool onTrack =
            std::any_of(rewards.begin(), rewards.end(), [&](const TableRewardInfo& reward) {
                // The id alone is not enough, as characters and punches both have an item 1.
                return reward.itemType == itemType && reward.id == info.id;
            });
        // Types 2 and 4 must be on the track and type 1 must not. Type 3 is left open: either is
        // accepted.
        if (info.getType == 2 || info.getType == 4) {
            EXPECT_TRUE(onTrack);
        } else if (info.getType == 1) {
            EXPECT_FALSE(onTrack);
        }
    }
    EXPECT_GE(infos.size(), 8U);
    // Equality of the sets requires each type to occur and also rejects a type outside 1 to 4.
    EXPECT_EQ(getTypes, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(priceTypes, (std::set<PriceType>{PriceType::None, PriceType::Gold, PriceType::Ads}));
}

TEST_F(ShippedTables, CharactersCoverEveryWayOfGettingThem) {
    ExpectObtainableItems(tables->ChInfoList(), ItemType::Ch, tables->RewardInfoList());
    const TableChInfo* first = tables->GetChInfo(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Player_01");
    EXPECT_EQ(first->getType, 1);
}

TEST_F(ShippedTables, PunchesCoverEveryWayOfGettingThem) {
    ExpectObtainableItems(tables->PunchInfoList(), ItemType::Punch, tables->RewardInfoList());
    const TablePunchInfo* first = tables->GetPunchInfo(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->punchName, "Punch_01");
    EXPECT_EQ(first->getType, 1);
    // punchName is a separate field from the name that the shared check covers.
    for (const TablePunchInfo& punch : tables->PunchInfoList())
        EXPECT_FALSE(punch.punchName.empty());
}

TEST_F(ShippedTables, RewardTrackNamesExistingItems) {
    const std::vector<TableRewardInfo>& rewards = tables->RewardInfoList();
    EXPECT_GE(rewards.size(), 12U);
    std::set<ItemType> kinds;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const TableRewardInfo& reward = rewards[i];
        SCOPED_TRACE("reward " + std::to_string(reward.index));
        // The track moves on by index, one row a step.
        EXPECT_EQ(reward.index, static_cast<int>(i) + 1);
        EXPECT_GT(reward.getStep, 0);
        kinds.insert(reward.itemType);
        switch (reward.itemType) {
            case ItemType::Ch:
                EXPECT_NE(tables->GetChInfo(reward.id), nullptr);
                break;
            case ItemType::Punch:
                EXPECT_NE(tables->GetPunchInfo(reward.id), nullptr);
                break;
            case ItemType::BaseSub:
                // The id is looked up among the sub items only; a main item with the same number
                // would not do.
                EXPECT_NE(tables->GetBaseItemInfo(BaseItemType::Sub, reward.id), nullptr);
                break;
            // A row that is never owned stays the first open one for good:
            // gold may only close the track.
            case ItemType::Gold:
                // True just for the last row: with 12 rows, i must be 11. A second gold row would
                // therefore fail as well.
                EXPECT_EQ(i + 1, rewards.size());
                break;
            case ItemType::None:
                ADD_FAILURE() << "reward of no kind";
                break;
        }
    }
    // Gold is not required here: a track may end without it.
    EXPECT_TRUE(kinds.count(ItemType::Ch) && kinds.count(ItemType::Punch) &&
                kinds.count(ItemType::BaseSub));
}

TEST_F(ShippedTables, BaseRoomHasItsMainAndSubItems) {
    const struct {
        BaseItemType type;
        size_t atLeast;
    } kinds[] = {{BaseItemType::Main, 6}, {BaseItemType::Sub, 9}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind.type));
        const auto found = tables->BaseItemInfoList().find(kind.type);
        // Stops the test before found is dereferenced if the kind is absent.
        ASSERT_NE(found, tables->BaseItemInfoList().end());
        // Room slot i shows item i + 1, so the items are numbered from 1 without gaps.
        std::vector<int> indexes;
        for (const auto& [index, item] : found->second) {
            indexes.push_back(index);
            EXPECT_FALSE(item.name.empty());
            EXPECT_FALSE(item.image.empty());
            // Unlike characters and punches, no room item may be without a price type.
            EXPECT_NE(item.priceType, PriceType::None);
            EXPECT_EQ(item.price > 0, item.priceType == PriceType::Gold);
        }
        EXPECT_GE(indexes.size(), kind.atLeast);
        // The indexes are compared in the order the container gives them, so they must come out
        // ascending as well as without gaps.
        EXPECT_EQ(indexes, OneTo(static_cast<int>(indexes.size())));
    }
}

TEST_F(ShippedTables, VisitorsPayGold) {
    const std::vector<TableVisitorInfo>& visitors = tables->VisitorInfoList();
    EXPECT_GE(visitors.size(), 6U);
    std::set<int> ids;
    for (const TableVisitorInfo& visitor : visitors) {
        // Visitor ids need only be distinct; unlike room items, they may have gaps.
        EXPECT_TRUE(ids.insert(visitor.id).second) << "repeated id " << visitor.id;
        EXPECT_FALSE(visitor.name.empty());
        EXPECT_FALSE(visitor.image.empty());
        EXPECT_GT(visitor.rewardGold, 0);
    }
}

}  // namespace

namespace {

// Every picture a table row names, as the screens load it.
std::vector<std::string> NamedPictures(const TableManager& tables) {
    std::vector<std::string> paths;
    for (const TableChInfo& ch : tables.ChInfoList()) paths.push_back(ch.PicturePath());
    for (const TablePunchInfo& punch : tables.PunchInfoList()) paths.push_back(punch.PicturePath());
    // Main and sub items both go in, since the outer container is keyed by kind.
    for (const auto& [type, items] : tables.BaseItemInfoList()) {
        for (const auto& [index, item] : items) paths.push_back(item.PicturePath());
    }
    for (const TableVisitorInfo& visitor : tables.VisitorInfoList())
        paths.push_back(visitor.PicturePath());
    return paths;
}

TEST_F(ShippedTables, EveryPictureARowNamesIsShipped) {
    // Built from the source folder again, because the fixture has already put the previous data
    // folder back.
    const std::filesystem::path assets = std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets";
    const std::vector<std::string> paths = NamedPictures(*tables);
    // The sum of the minimums the tests above set: characters, punches, 6 main plus 9 sub items,
    // and visitors, 37 in all. It keeps the loop from passing on an empty list.
    EXPECT_GE(paths.size(), 8U + 8U + 15U + 6U);
    std::set<std::string> distinct;
    for (const std::string& path : paths) {
        // Rows name a picture relative to the assets and without its extension, so .png is added
        // here.
        EXPECT_TRUE(std::filesystem::is_regular_file(assets / (path + ".png"))) << path;
        // One set serves all the tables, so a visitor may not share a picture with a character
        // either.
        EXPECT_TRUE(distinct.insert(path).second) << "two rows share " << path;
    }
}

}  // namespace
