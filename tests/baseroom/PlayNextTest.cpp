// The play screen's "next" after a clear: the room's unlock popup the first
// time it is open, the room with a visitor every few stages, else the next
// stage.

#include <gtest/gtest.h>

#include "baseroom/BaseRoomFixture.h"
#include "ui/baseroom/UIBaseUnlockPopup.h"

namespace baseroomtest {
namespace {

struct NextCase {
    const char* name;
    bool openAtStartUp;  // the room was open when the run started
    int stageNo;         // the stage just cleared
    bool unlockPopup;
    bool visitor;
};

class PlayNextTest : public BaseRoomTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(PlayNextTest, NextAfterAClearGoesWhereTheRoomSays) {
    const NextCase& c = GetParam();
    Manager().visitorPopupInterval_A = 3;
    Manager().visitorPopupInterval_B = 3;
    if (c.openAtStartUp) {
        for (int stage = 1; stage <= 5; ++stage) User().SaveModeInfo(1, stage, 2);
    }
    Manager().Load([] {});
    for (int stage = 1; stage <= c.stageNo; ++stage) User().SaveModeInfo(1, stage, 2);
    At(1, c.stageNo);
    play->StageResult(true, 2);
    play->IsClickClearUI(true);
    play->NextStage_OnClick();
    Frames(1);
    const engine::GameObject* popup = play->ResultClear().uiBaseUnlockPopup.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->activeInHierarchy(), c.unlockPopup);
    const bool inRoom = ui->Screens()->Current() == screen::BASE_ROOM;
    EXPECT_EQ(inRoom, c.visitor);
    if (c.visitor) {
        EXPECT_EQ(Room().VisitorCount(), 1);
        EXPECT_EQ(Manager().PrevMode(), BaseRoomEntry::VisitorAfterClear);
        EXPECT_TRUE(Screen().uiInviteCharacterPopup->gameObject().activeInHierarchy());
    }
}

INSTANTIATE_TEST_SUITE_P(Clears, PlayNextTest,
                         ::testing::Values(NextCase{"TheFifthOpensTheRoom", false, 5, true, false},
                                           NextCase{"EveryThirdStageAVisitor", true, 6, false,
                                                    true},
                                           NextCase{"OtherStagesGoOn", true, 7, false, false},
                                           NextCase{"LockedGoesOn", false, 3, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseRoomTest, ClosingTheUnlockPopupOpensTheRoomOnlyInTheFirstRewardStepCase) {
    const std::pair<int, bool> cases[] = {{1, true}, {2, false}};
    for (const auto& [testCase, opens] : cases) {
        User().RvStepTest_Case(testCase);
        ui->SetPlay();
        Frames(1);
        play->StageResult(true, 2);  // the popup stands over the clear screen
        engine::GameObject* popup = play->ResultClear().uiBaseUnlockPopup.Get();
        ASSERT_NE(popup, nullptr);
        popup->SetActive(true);
        Click(*popup, "Panel/Close");
        Frames(1);
        EXPECT_EQ(ui->Screens()->Current() == screen::BASE_ROOM, opens) << "case " << testCase;
        EXPECT_EQ(popup->activeSelf(), opens) << "going on takes the popup down";
        if (opens) Manager().Exit();
        Frames(1);
    }
}

TEST_F(BaseRoomTest, TheUnlockPopupOffersItsGoldWhenItHasOpened) {
    Manager().unlockRvRewardGold = 700;
    play->StageResult(true, 2);
    engine::GameObject* popup = play->ResultClear().uiBaseUnlockPopup.Get();
    ASSERT_NE(popup, nullptr);
    popup->SetActive(true);
    Seconds(0.3);  // the opening clip ends with its event
    auto* unlock = popup->GetComponent<UIBaseUnlockPopup>();
    ASSERT_TRUE(unlock->rewardGold);
    EXPECT_EQ(unlock->rewardGold->text, "700");
    StartAds();
    const int gold = User().Gold();
    Click(*popup, "Panel/Visit");
    Seconds(1.0);
    EXPECT_EQ(User().Gold(), gold + 700);
    EXPECT_EQ(ui->Screens()->Current(), screen::BASE_ROOM);
}

}  // namespace
}  // namespace baseroomtest
