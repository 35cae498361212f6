// What the mode list and the stage lists show for a save, and which unlock
// popup a clear brings.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "LobbyFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/lobby/Item_Group.h"
#include "ui/lobby/Item_Stage.h"
#include "ui/lobby/LobbyRules.h"
#include "ui/lobby/ModeUnlockDecision.h"
#include "ui/lobby/UIStageGroupPopup.h"

namespace lobbytest {
namespace {

// The fixture's stages: mode 1 twenty, mode 2 ten, mode 4 three; the next
// mode's unlock point is stage 5.
TEST_F(LobbyTest, ModeCardsFollowTheSavedProgress) {
    struct Case {
        const char* name;
        std::map<int, std::vector<int>> stars;  // mode -> stars of stages 1, 2, ...
        std::vector<int> unlocked;              // modes unlocked by a flag
        bool debug;
        // A mode left out of a case is not checked for it.
        std::map<int, ModeCardState> cards;
    };
    // Possible stars are three per stage: 20, 10 and 3 stages give 60, 30 and 9. In the second
    // case 3+3+2+1+0 makes 9 earned, and the record for stage 5 brings mode 2 to its unlock point
    // while its lock stays on. Debug mode takes away the lock and leaves the rest of the card's
    // state as it was.
    const Case cases[] = {
        {"a first run: only eliminate is open",
         {},
         {},
         false,
         {{1, {true, false, true, 0, 60}},
          {2, {false, true, false, 0, 30}},
          {4, {false, true, false, 0, 9}}}},
        {"eliminate at its unlock stage: rescue says it can be unlocked",
         {{1, {3, 3, 2, 1, 0}}},
         {},
         false,
         {{1, {true, false, true, 9, 60}}, {2, {false, true, true, 0, 30}}}},
        {"rescue unlocked and played, princess still short",
         {{1, {3, 3, 3, 3, 3, 3}}, {2, {2, 2}}},
         {2},
         false,
         {{2, {true, false, true, 4, 30}}, {4, {false, true, false, 0, 9}}}},
        {"debug mode hides a lock", {}, {}, true, {{4, {false, false, false, 0, 9}}}},
    };
    // In this order: each save adds to the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [mode, stars] : c.stars) {
            // SaveModeInfo takes one less than the stars, and stages count from 1: {3, 3, 2, 1, 0}
            // is saved as 2, 2, 1, 0, -1 for stages 1 to 5.
            for (size_t i = 0; i < stars.size(); ++i)
                User().SaveModeInfo(mode, static_cast<int>(i) + 1, stars[i] - 1);
        }
        for (int mode : c.unlocked) User().SaveUnLockMode(mode);
        GameManager::instance()->IsDebugMode(c.debug);
        // Comes after the saves and the debug flag, so that the cards are drawn from this case's
        // state.
        Lobby().Init();
        for (const auto& [mode, expected] : c.cards) {
            // The rule is checked by itself, then the widgets against the same expected state, so
            // a failure tells a wrong rule from a wrong drawing.
            EXPECT_EQ(ModeCardStateOf(User(), *TableManager::instance(), mode,
                                      Stages().modeUnLockClearStageNo, c.debug),
                      expected)
                << "mode " << mode;
            const std::string card = "ModeList/Content/Mode_" + std::to_string(mode);
            // Only the later modes are asked for a Lock object; LobbyWidget fails the test when a
            // path is not found.
            if (mode != 1) {
                EXPECT_EQ(LobbyShown(card + "/Lock"), expected.lockShown) << mode;
            }
            EXPECT_EQ(LobbyWidget(card + "/StarCount").GetComponent<engine::Text>()->text,
                      std::to_string(expected.earnedStars) + "/" +
                          std::to_string(expected.possibleStars));
        }
    }
}

TEST_F(LobbyTest, AGroupsCellsShowStarsTheCurrentStageAndLocks) {
    // Stages 1-4 cleared with 0 to 3 stars.
    for (int stage = 1; stage <= 4; ++stage) User().SaveModeInfo(1, stage, stage - 2);
    // Each entry is playable, current, stars. A clear with 0 stars still opens the next stage.
    // Stage 5, the first without a record, is the current one, and 6 and 7 stay locked.
    const StageCellState expected[] = {
        {true, false, 0}, {true, false, 1},  {true, false, 2},  {true, false, 3},
        {true, true, 0},  {false, false, 0}, {false, false, 0},
    };
    for (int stage = 1; stage <= 7; ++stage) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(StageCellStateOf(User(), 1, stage, false), expected[stage - 1]);
    }
    EXPECT_TRUE(StageCellStateOf(User(), 1, 7, true).playable) << "debug mode opens every stage";

    // The shipped stage list shows the same on its first page.
    Lobby().ModeStage_OnClick(1);
    ASSERT_TRUE(LobbyShown("StageGroupPopup"));
    EXPECT_FALSE(LobbyShown("ModeList"));
    const auto& groups = Lobby().UiStageGroupPopup()->Groups();
    ASSERT_EQ(groups.size(), 4u) << "twenty stages in groups of five";
    const auto& cells = groups.front()->Stages();
    // Asserted, not just expected, because the loop and the tap below index these five cells.
    ASSERT_EQ(cells.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(cells[i]->IsStageOn(), expected[i].playable);
        EXPECT_EQ(cells[i]->IsCurrent(), expected[i].current);
        EXPECT_EQ(cells[i]->image_SelectBg->sprite.path,
                  "Image/StageSelect_" + std::to_string(expected[i].stars));
    }
    // The second group begins at stage 6, the first locked one.
    EXPECT_FALSE(groups[1]->Stages().front()->IsStageOn());

    // A locked stage ignores the tap; a playable one loads and is remembered.
    groups[1]->Stages().front()->StageItem_OnClick();
    EXPECT_TRUE(LobbyShown("StageGroupPopup"));
    cells[4]->StageItem_OnClick();
    EXPECT_EQ(Stages().CurrentStageNo(), 5);
    EXPECT_EQ(Lobby().GotoMode(), 1) << "leaving the stage comes back to this list";
    EXPECT_FALSE(LobbyShown("StageGroupPopup"));
}

// The unlock popups over a clear hand the mode to the lobby, which plays it.
TEST_F(LobbyTest, TheUnlockPopupsPlayTheNewModeFromTheLobby) {
    struct Case {
        const char* popup;
        const char* handler;
        // Gold the player gains: the check takes the balance after the tap minus the one before,
        // so 200 means 200 more.
        int goldPaid;
    };
    const Case cases[] = {{"ModeFreeUnLockPopup", "PlayFreeUnLockMode_OnClick", 0},
                          {"ModeUnLockPopup", "PlayUnLockMode_OnClick", 200}};
    StartAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        // The case before ended in mode 2, so each one goes back to the play screen at mode 1,
        // stage 5. Without that, the mode check below could pass with nothing started.
        ui->SetPlay();
        Frames(1);
        At(1, 5);
        const int gold = User().Gold();
        engine::GameObject& popup = Widget(std::string("LobbyPopups/") + c.popup);
        popup.SetActive(true);
        // The button is found by the handler name set on it, so the popup's own wiring is tested
        // too. If none matches, nothing is clicked and the mode check below fails.
        for (auto* button : popup.GetComponentsInChildren<engine::Button>()) {
            if (button->handler == c.handler) button->Click();
        }
        Seconds(1.0);
        EXPECT_EQ(User().Gold() - gold, c.goldPaid);
        EXPECT_EQ(Stages().CurrentModeNo(), 2) << "the lobby started the new mode";
        EXPECT_EQ(Stages().CurrentStageNo(), 1);
        EXPECT_EQ(Lobby().GotoPlayMode(), 0) << "the request is served once";
    }
    EXPECT_EQ(User().GetUnLockMode(2), 1);
}

TEST(ModeUnlockDecision, OfferedOrFreePerMode) {
    struct Case {
        int mode;
        int answer;  // CheckNextModeUnLock
        bool nextUnlocked;
        bool nextHasStages;
        UnlockPopup popup;
    };
    // Answer 1 offers the next mode and 3 gives it free, while 0 and 2 bring no popup. A next mode
    // that is already unlocked or has no stages brings none, even on answer 1. From mode 2 the
    // princess popups replace the plain ones, and modes 0 and 3 get none.
    const Case cases[] = {
        {1, 1, false, true, UnlockPopup::Offer},
        {1, 3, false, true, UnlockPopup::Free},
        {1, 2, false, true, UnlockPopup::None},  // past the offer, short of free
        {1, 0, false, true, UnlockPopup::None},
        {1, 1, true, true, UnlockPopup::None},
        {1, 1, false, false, UnlockPopup::None},
        {2, 1, false, true, UnlockPopup::OfferPrincess},
        {2, 3, false, true, UnlockPopup::FreePrincess},
        {3, 1, false, true, UnlockPopup::None},
        {0, 3, false, true, UnlockPopup::None},
        {4, 1, false, true, UnlockPopup::Offer},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModeUnlockPopupFor(c.mode, c.answer, c.nextUnlocked, c.nextHasStages), c.popup)
            << "mode " << c.mode << " answer " << c.answer;
    }
    // Mode 3 is passed over: 2 leads straight to 4, which is why mode 2 has popups of its own.
    EXPECT_EQ(NextModeAfter(1), 2);
    EXPECT_EQ(NextModeAfter(2), 4);
}

}  // namespace
}  // namespace lobbytest
