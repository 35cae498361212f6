// The back key: the popup on top closes, else the screen goes back, and
// only the lobby's mode list asks whether to quit.

#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "platform/engine/Engine.h"
#include "ui/lobby/UIBackKey.h"

namespace lobbytest {
namespace {

// Presses the back key by fetching the handler on the UI root and calling it directly, runs one
// frame, then reads which panels show. One test goes from the lobby's views to the mode list and
// through the quit question, the other from a popup over a running stage to the lobby. Each press
// acts on the screen the last one left, so the order of presses is part of the test.
class BackKeyTest : public LobbyTest {
protected:
    void Back() {
        UIBackKey* key = ui->gameObject().GetComponent<UIBackKey>();
        // A failed ASSERT leaves only this helper, so the calling test goes on as if the key had
        // been pressed.
        ASSERT_NE(key, nullptr) << "the UI root takes the back key";
        key->Back();
        Frames(1);
    }
};

TEST_F(BackKeyTest, FromTheLobbysViewsBackToTheModeListThenTheQuestion) {
    for (void (UILobby::*open)() :
         {&UILobby::InventoryCh_OnClick, &UILobby::InventoryPunch_OnClick}) {
        (Lobby().*open)();
        // Shows that the view really replaced the list, without which the check after the key
        // would prove nothing.
        ASSERT_FALSE(LobbyShown("ModeList"));
        Back();
        EXPECT_TRUE(LobbyShown("ModeList"));
        EXPECT_FALSE(LobbyShown("InventoryPopup"));
    }
    Lobby().ModeStage_OnClick(1);
    Back();
    EXPECT_TRUE(LobbyShown("ModeList"));
    EXPECT_FALSE(LobbyShown("StageGroupPopup"));

    Back();
    EXPECT_TRUE(LobbyShown("QuitPopup")) << "the mode list asks before quitting";
    EXPECT_FALSE(engine::Engine::Current().quitRequested());
    Back();
    EXPECT_FALSE(LobbyShown("QuitPopup")) << "the key closes the question";
    EXPECT_TRUE(LobbyShown("ModeList"));
    // The press before closed the question, so this one has to open it again before its button is
    // clicked.
    Back();
    for (auto* button : LobbyWidget("QuitPopup").GetComponentsInChildren<engine::Button>()) {
        if (button->handler == "Quit_OnClick") button->Click();
    }
    EXPECT_TRUE(engine::Engine::Current().quitRequested());
}

TEST_F(BackKeyTest, InAStageThePopupOnTopClosesThenTheStageLeaves) {
    ui->SetPlay();
    Frames(1);
    At(1, 3);
    ASSERT_TRUE(Shown("") && !Lobby().gameObject().activeInHierarchy());
    Widget("LobbyPopups/ModeUnLockPopup").SetActive(true);
    Back();
    EXPECT_FALSE(Shown("LobbyPopups/ModeUnLockPopup"));
    EXPECT_TRUE(play->gameObject().activeInHierarchy()) << "only the popup went";
    Back();
    EXPECT_TRUE(Lobby().gameObject().activeInHierarchy()) << "then the stage leaves for the lobby";
    EXPECT_FALSE(play->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace lobbytest
