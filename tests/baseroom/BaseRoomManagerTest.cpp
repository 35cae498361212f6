// When the room opens and announces itself, how often visitors come, what
// is left to buy, and which slots show what for the saved lists.

#include <gtest/gtest.h>

#include <vector>

#include "baseroom/BaseRoomFixture.h"

namespace baseroomtest {
namespace {

struct UnlockCase {
    const char* name;
    int clearedAtStart;  // stages of mode 1 cleared before the run starts
    // The last stage number reached, not an additional amount: 4 and then 5 means that one further
    // stage is cleared.
    int clearedLater;    // then cleared during the run
    bool newOpenAfterClears;
};

class UnlockTest : public BaseRoomTest, public ::testing::WithParamInterface<UnlockCase> {};

// News depends on a change: the room must be locked when Load runs and open when the question is
// asked. So 4 then 5 is news, while 5 then 6 is not, because the room was already open at Load.
TEST_P(UnlockTest, IsNewOpenAnswersTrueOnceWhenTheRoomOpensDuringARun) {
    const UnlockCase& c = GetParam();
    const auto clearUpTo = [](int last) {
        for (int stage = 1; stage <= last; ++stage) User().SaveModeInfo(1, stage, 2);
    };
    clearUpTo(c.clearedAtStart);
    // The fixture has already called Load on the save as it was then; this call repeats it with
    // the starting stages in place.
    Manager().Load([] {});  // the run's start-up
    EXPECT_FALSE(Manager().IsNewOpen()) << "nothing new at start-up";
    clearUpTo(c.clearedLater);
    EXPECT_EQ(Manager().Unlock(), c.clearedLater >= Manager().unlockLv);
    // Asking uses the answer up, so this has to be the first question after the clears, and
    // callers should ask once and keep the result.
    EXPECT_EQ(Manager().IsNewOpen(), c.newOpenAfterClears);
    EXPECT_FALSE(Manager().IsNewOpen()) << "a second question gets no";
    Manager().Load([] {});  // the next run, on the same save
    EXPECT_FALSE(Manager().IsNewOpen()) << "an open room is no news in a later run";
}

INSTANTIATE_TEST_SUITE_P(Saves, UnlockTest,
                         ::testing::Values(UnlockCase{"NewPlayerClearsFive", 0, 5, true},
                                           UnlockCase{"FourThenTheFifth", 4, 5, true},
                                           UnlockCase{"OpenAtStartUp", 5, 6, false},
                                           UnlockCase{"StillLocked", 2, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseRoomTest, TheVisitorIntervalFollowsTheRewardStepCase) {
    // Two different numbers set here, so the test shows which of the fields was chosen without
    // relying on their usual values.
    Manager().visitorPopupInterval_A = 5;
    Manager().visitorPopupInterval_B = 3;
    // Case 2 takes interval B; 1 and 3 both take A.
    const std::pair<int, int> cases[] = {{1, 5}, {2, 3}, {3, 5}};
    for (const auto& [testCase, interval] : cases) {
        User().RvStepTest_Case(testCase);
        EXPECT_EQ(Manager().VisitorPopupInterval(), interval) << "case " << testCase;
    }
}

// The lists hold the unowned numbers in ascending order, whatever order they were bought in.
// Owning subs 4 and 2 leaves 1, 3 and 5 as the first three; with 1 to 7 owned just 8 and 9 remain,
// and a full set gives an empty list.
TEST_F(BaseRoomTest, WhatIsLeftToBuyIsInTableOrderAndAtMostThreeSubObjects) {
    struct Case {
        std::vector<int> ownedMain, ownedSub, buyableMain, buyableSub;
    };
    const Case cases[] = {
        {{}, {}, {1, 2, 3, 4, 5, 6}, {1, 2, 3}},
        {{3, 1}, {1}, {2, 4, 5, 6}, {2, 3, 4}},
        {{}, {4, 2}, {1, 2, 3, 4, 5, 6}, {1, 3, 5}},
        {{6, 5, 4, 2}, {1, 2, 3, 4, 5, 6, 7}, {1, 3}, {8, 9}},
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {}},
    };
    for (const Case& c : cases) {
        // Purchases from the previous row would otherwise add up and shorten the lists.
        User().ResetBaseItemData();
        for (int number : c.ownedMain) User().AddMainBaseItem(number);
        for (int number : c.ownedSub) User().AddSubBaseItem(number);
        EXPECT_EQ(Manager().GetBuyableMainObjectList(), c.buyableMain);
        EXPECT_EQ(Manager().GetBuyableSubObjectList(), c.buyableSub);
    }
}

TEST_F(BaseRoomTest, EachSlotShowsWhatTheSavesHold) {
    for (int number : {2, 5}) User().AddMainBaseItem(number);
    for (int number : {9, 1}) User().AddSubBaseItem(number);
    User().AddPunch(3);      // not owned from the start: its slot shows it all the same
    User().AddCharacter(4);  // besides the one owned from the start
    User().AddVisitor(2);
    // The saves are filled before the entry, since the slots are set up from them when the room
    // opens.
    Enter();
    for (int number = 1; number <= 6; ++number) {
        const bool owned = number == 2 || number == 5;
        EXPECT_EQ(MainSlot(number).Item() != nullptr, owned) << "main " << number;
        // Scaffolding is the exact opposite of ownership: a main slot shows one or the other,
        // never both.
        EXPECT_EQ(MainSlot(number).UnderConstruction(), !owned) << "main " << number;
        EXPECT_EQ(MainSlot(number).itemTransform->activeSelf(), owned) << "main " << number;
    }
    for (int number = 1; number <= 9; ++number) {
        EXPECT_EQ(SubSlot(number).Item() != nullptr, number == 1 || number == 9)
            << "sub " << number;
    }
    for (int number = 1; number <= 8; ++number) {
        // Punch 1 is owned from the start, punch 3 was bought.
        EXPECT_EQ(PunchSlot(number).Item() != nullptr, number == 1 || number == 3)
            << "punch " << number;
    }
    EXPECT_NE(Room().Character(1), nullptr);
    EXPECT_NE(Room().Character(4), nullptr);
    EXPECT_EQ(Room().CharacterCount(), 2);
    EXPECT_NE(Room().Visitor(2), nullptr);

    // A second entry rebuilds nothing twice.
    Manager().Exit();
    Frames(1);
    Enter();
    EXPECT_EQ(Room().CharacterCount(), 2);
    EXPECT_EQ(Room().VisitorCount(), 1);
    // Two characters and one visitor under the same parent. Counting the children catches a
    // duplicate object that the room's own counts would miss.
    EXPECT_EQ(Room().characterTransform->childCount(), 3);
}

TEST_F(BaseRoomTest, TheRoomTakesOverFromTheMainCameraAndGivesItBack) {
    // Fetched before entering, because once the room is open the same call returns the room's
    // camera.
    engine::Camera* main = engine::Camera::Main(scene());
    ASSERT_NE(main, nullptr);
    Enter();
    EXPECT_FALSE(main->enabled());
    EXPECT_TRUE(Room().gameObject().activeInHierarchy());
    EXPECT_TRUE(Screen().IsShown());
    EXPECT_EQ(engine::Camera::Main(scene()), Room().BaseRoomCamera());
    Manager().Exit();
    // The camera and the room are checked a frame after Exit, when the screen has switched as
    // well.
    Frames(1);
    EXPECT_TRUE(main->enabled());
    EXPECT_FALSE(Room().gameObject().activeInHierarchy());
    EXPECT_FALSE(Screen().IsShown());
    EXPECT_EQ(ui->Screens()->Current(), screen::LOBBY);
}

}  // namespace
}  // namespace baseroomtest
