/*
 * Checks the UI root as a whole: what is shown after start-up, which full screen is up, the debug
 * buttons, the error and ads popups, the loading cover, the joystick's canvas and the inventory
 * badges. The tests call the root's methods or click the layout's buttons, let frames pass and
 * read which objects are active. Game state lives in shared managers such as GameManager,
 * StageManager and UserDataManager, so tests set the values they depend on first. Screen switches
 * take effect at the end of a frame and need a step before they can be read.
 */
#include <gtest/gtest.h>

#include "UiRootFixture.h"
#include "data/user/UserDataManager.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/app/Service.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/services/PublisherKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "presentation/Localization.h"
#include "stage/GameManager.h"
#include "stage/Joystick.h"
#include "stage/StageManager.h"
#include "ui/UIAdsTestPopup.h"
#include "ui/UIErrorPopup.h"
#include "ui/UIPlay.h"
#include "ui/UITextManager.h"
#include "ui/screens/ScreenNames.h"
#include "ui/screens/UIScreen.h"
#include "ui/screens/UIScreenManager.h"

namespace uiroottest {
namespace {

class RootTest : public UiRootTest {
protected:
    void SetUp() override {
        ui = SpawnRoot();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->UiPlay(), nullptr);
    }
    // Parented to the main canvas object, where the real screens' changes of visibility can be
    // imitated with a bare object.
    engine::GameObject& StandIn(const std::string& name) {
        return scene().CreateObject(name, &ui->Canvas()->gameObject());
    }
    // A stand-in full screen, registered as `screen` in place of the layout's.
    engine::GameObject& StandInScreen(const std::string& name, const char* screen) {
        engine::GameObject& object = StandIn(name);
        // Registering under the same screen name is what makes SetLobby or SetBaseRoom show this
        // object. The name of the object itself plays no part in the call.
        ui->Screens()->Register(screen, *object.AddComponent<UIScreen>());
        return object;
    }
    bool PlayShown() const { return ui->UiPlay()->gameObject().activeSelf(); }

    UIManager* ui = nullptr;
};

TEST_F(RootTest, StartUpHidesTheScreensAndShowsTheLoadingCover) {
    EXPECT_FALSE(PlayShown());
    ASSERT_NE(ui->StageLoading(), nullptr);
    EXPECT_TRUE(ui->StageLoading()->activeSelf());
    ASSERT_NE(ui->ErrorPopup(), nullptr);
    // The popup object stays active while its panels are hidden one by one; the ads test popup is
    // instead hidden as a whole.
    EXPECT_TRUE(ui->ErrorPopup()->gameObject().activeSelf());
    for (const auto& panel : ui->ErrorPopup()->errors)
        EXPECT_FALSE(panel->activeSelf()) << panel->name();
    ASSERT_NE(ui->AdsTestPopup(), nullptr);
    EXPECT_FALSE(ui->AdsTestPopup()->gameObject().activeSelf());
    for (const auto& button : ui->m_debugBtns) EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(ui->FreeDropCount(), UIManager::DROP_POOL_SIZE);
    EXPECT_EQ(ui->FreeHpCount(), UIManager::HP_POOL_SIZE);
    EXPECT_EQ(ui->GetUITextManager()->m_gold->text, "0");
}

TEST_F(RootTest, ExactlyOneFullScreenIsUpAndTheGoldCounterFollows) {
    engine::GameObject& lobby = StandInScreen("UILobby", screen::LOBBY);
    engine::GameObject& baseRoom = StandInScreen("UIBaseRoom", screen::BASE_ROOM);
    enum class Op { Play, Lobby, BaseRoom, LoadUI };
    // The rows run five of the six switches between the three screens, and lobby to play follows
    // after the loop. The gold counter is expected with the lobby and the base room but not during
    // play.
    const struct {
        Op op;
        bool play, lobby, baseRoom, gold;
    } cases[] = {
        {Op::Play, true, false, false, false},    {Op::Lobby, false, true, false, true},
        {Op::BaseRoom, false, false, true, true}, {Op::Play, true, false, false, false},
        {Op::BaseRoom, false, false, true, true}, {Op::Lobby, false, true, false, true},
    };
    for (const auto& c : cases) {
        switch (c.op) {
            case Op::Play:
                ui->SetPlay();
                break;
            case Op::Lobby:
                ui->SetLobby();
                break;
            case Op::BaseRoom:
                ui->SetBaseRoom();
                break;
            case Op::LoadUI:
                ui->LoadUI();
                break;
        }
        Frames(1);  // the screens switch at the frame's end
        // Checking all three screens after each switch catches both a missing screen and an old
        // one left up.
        EXPECT_EQ(PlayShown(), c.play) << static_cast<int>(c.op);
        EXPECT_EQ(lobby.activeSelf(), c.lobby) << static_cast<int>(c.op);
        EXPECT_EQ(baseRoom.activeSelf(), c.baseRoom) << static_cast<int>(c.op);
        EXPECT_EQ(ui->Gold()->activeSelf(), c.gold) << static_cast<int>(c.op);
    }
    // The lobby at the end of start-up also lifts the cover.
    ui->SetPlay();
    Frames(1);
    ui->LoadUI();
    Frames(1);
    EXPECT_TRUE(lobby.activeSelf());
    EXPECT_FALSE(ui->StageLoading()->activeSelf());
}

TEST_F(RootTest, DebugModeNeedsExactlySevenTitleTaps) {
    GameManager& game = *GameManager::instance();
    engine::GameObject& buttons = *ui->m_debugBtns.front();
    // The neighbours 6 and 8 show that the match is exact and not a minimum. The 8 after a 7 also
    // turns debug mode off again, and the final 7 leaves it on for the button checks below.
    for (const int taps : {0, 6, 7, 8, 7}) {
        game.DebugClickCount(taps);
        ui->SetDebug();
        EXPECT_EQ(game.IsDebugMode(), taps == 7) << taps << " taps";
        EXPECT_EQ(buttons.activeSelf(), taps == 7) << taps << " taps";
        EXPECT_EQ(game.DebugClickCount(), 0) << "the count restarts";
    }
    EXPECT_EQ(ui->text_AdsOnOff->text, "Ads Off");
    EXPECT_EQ(ui->text_TestModeOnOff->text, "Test Mode Off");
    // The layout's buttons reach the handlers.
    for (const char* button : {"AdsOnOff", "TestMode"}) {
        auto* pressed = engine::FindWidget<engine::Button>(buttons, button);
        ASSERT_NE(pressed, nullptr) << button;
        // A click runs whatever the layout bound to the button, so this fails if the binding is
        // lost even when the handler works.
        pressed->Click();
    }
    EXPECT_TRUE(ui->IsAdsOn());
    EXPECT_TRUE(ui->IsTestModeOn());
    EXPECT_EQ(ui->text_AdsOnOff->text, "Ads On");
    EXPECT_EQ(ui->text_TestModeOnOff->text, "Test Mode On");
    // Called directly as a second press: the handler toggles, so the text returns to "Ads Off".
    ui->AdsOnOff_OnClick();
    EXPECT_EQ(ui->text_AdsOnOff->text, "Ads Off");
}

TEST_F(RootTest, DebugStageStepsWaitHalfASecondOneAtATimeAndNeverOverTheLobby) {
    StageManager& stages = *StageManager::instance();
    stages.CurrentModeNo(1);
    stages.CurrentStageNo(3);
    engine::GameObject& lobby = StandIn("UILobby");
    ui->m_uiLobby = &lobby;

    ui->DebugPrevStage_OnClick();
    EXPECT_FALSE(ui->IsClickDebugStage()) << "ignored while the lobby is up";
    // Twice the delay, to prove that the press was dropped and not merely postponed.
    RunSeconds(1.0);
    EXPECT_EQ(stages.CurrentStageNo(), 3);

    lobby.SetActive(false);
    ui->DebugPrevStage_OnClick();
    // The second press falls within the wait of the first and is ignored; if both counted, stage 3
    // would become 1 instead of 2.
    ui->DebugPrevStage_OnClick();
    EXPECT_TRUE(ui->IsClickDebugStage());
    RunSeconds(0.4);
    EXPECT_EQ(stages.CurrentStageNo(), 3) << "not before half a second";
    // 0.4 s and then 0.6 s after the press lie on either side of the half second.
    RunSeconds(0.2);
    EXPECT_EQ(stages.CurrentStageNo(), 2) << "one step for the two presses";
    EXPECT_FALSE(ui->IsClickDebugStage());
}

TEST_F(RootTest, AnAnimatedErrorPanelStaysForItsClipAPlainOneForASecond) {
    UIErrorPopup& popup = *ui->ErrorPopup();
    engine::GameObject& animated = *popup.errors[static_cast<int>(ErrorType::Gold)];
    engine::GameObject& plain = *popup.errors[static_cast<int>(ErrorType::Internet)];
    ASSERT_NE(animated.GetComponent<engine::Animation>(), nullptr);
    // Removing the animation makes this panel a plain one. It has to be done before the panel is
    // shown, as that is when the way of closing is chosen.
    scene().DestroyImmediate(*plain.GetComponent<engine::Animation>());

    ui->SetErrorPopup(ErrorType::Gold);
    // A second error does not replace the first: both panels are up and each closes in its own
    // time.
    ui->SetErrorPopup(ErrorType::Internet);
    EXPECT_TRUE(animated.activeSelf());
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_TRUE(
        animated.GetComponent<engine::Animation>()->IsPlaying(UIErrorPopup::ERROR_POPUP_CLIP));
    // The checks fall at 0.9, 1.1 and 1.7 s after showing. The plain panel must close between the
    // first two, the animated one between the last two, so the one-second timer cannot be what
    // closes it.
    RunSeconds(0.9);
    EXPECT_TRUE(plain.activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(plain.activeSelf()) << "a plain panel hides after a second";
    EXPECT_TRUE(animated.activeSelf()) << "no timer hides an animated panel";
    RunSeconds(0.6);
    EXPECT_FALSE(animated.activeSelf()) << "its clip closes it";
    for (const auto& panel : popup.errors) EXPECT_FALSE(panel->activeSelf()) << panel->name();
}

TEST_F(RootTest, AnErrorPanelSpeaksThePlayersLanguage) {
    // The string table is written first because ParseStrings reads it by this name, and it must
    // list both languages used below.
    data.Write("Strings", ReadFile(ShippedAssets() / "Strings.json"));
    engine::PublisherKit kit;
    // Declared after the kit and therefore destroyed before it, while the kit still exists.
    engine::ScopedService<engine::PublisherKit> kitService(kit);
    ASSERT_TRUE(kit.ParseStrings("Strings", {"English", "Korean"}));
    const struct {
        const char* language;
        const char* text;
    } cases[] = {{"Korean", "골드가 부족해요."}, {"English", "Not enough gold."}};
    engine::GameObject& panel = *ui->ErrorPopup()->errors[static_cast<int>(ErrorType::Gold)];
    for (const auto& c : cases) {
        localization::SetDeviceLanguage(c.language);
        // The language changes while the panel is already up from the row before, so each call
        // must look the text up again and not keep the earlier one.
        ui->SetErrorPopup(ErrorType::Gold);
        EXPECT_EQ(panel.GetComponentInChildren<engine::Text>()->text, c.text) << c.language;
    }
    // The device language is not held by an object of this test, so it is put back by hand;
    // otherwise English or Korean could leak into whatever runs next.
    localization::SetDeviceLanguage(localization::DEFAULT_LANGUAGE);
}

TEST_F(RootTest, TheLoadingCoverClipsReportClosedAndOpenedAtTheirEnds) {
    // The event's value tells the receiver which clip has ended: 1 when the cover has closed, 2
    // when it has opened.
    const struct {
        const char* clip;
        int value;
    } cases[] = {{"Animation/UI/UI_Loading_01", 1}, {"Animation/UI/UI_Loading_02", 2}};
    for (const auto& c : cases) {
        auto clip = engine::AssetDatabase::Get().Load<engine::AnimationClip>(c.clip);
        ASSERT_TRUE(clip) << c.clip;
        ASSERT_EQ((*clip)->events.size(), 1u) << c.clip;
        EXPECT_EQ((*clip)->events[0].function, "EndEvent");
        EXPECT_EQ((*clip)->events[0].value, c.value);
        // The event sits exactly on the last moment of the clip. Earlier, it would report the
        // cover closed or opened while it was still moving.
        EXPECT_FLOAT_EQ((*clip)->events[0].time, (*clip)->length) << c.clip;
    }
    // Uncovering hides the cover when the clip ends.
    auto* cover = ui->StageLoading()->GetComponent<engine::Animation>();
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->Play("UI_Loading_02"));
    // The cover must still be up at 0.3 s and gone at 0.5 s, so the opening clip has to end in
    // between.
    RunSeconds(0.3);
    EXPECT_TRUE(ui->StageLoading()->activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(ui->StageLoading()->activeSelf());
}

TEST_F(RootTest, SwitchingTheUIOffKeepsTheStickOnTheAdsCanvas) {
    UIPlay& play = *ui->UiPlay();
    ASSERT_NE(play.GetJoystick(), nullptr);
    engine::GameObject* stickObject = &play.GetJoystick()->gameObject();
    // Remembered so that the second toggle can be checked to bring the stick back to the same
    // parent.
    engine::GameObject* home = stickObject->parent();
    EXPECT_EQ(home, &play.gameObject());
    ui->SetPlay();
    Frames(1);

    ui->UIOnOff();
    EXPECT_FALSE(ui->IsUIOn());
    EXPECT_FALSE(ui->Canvas()->enabled()) << "the main canvas is not drawn";
    EXPECT_TRUE(PlayShown()) << "its screens keep running";
    // The stick moves because its own canvas is switched off; on the ads canvas, which stays
    // active, it can still be drawn.
    EXPECT_EQ(stickObject->parent(), &ui->m_uiCanvasAds->gameObject());
    EXPECT_TRUE(ui->m_uiCanvasAds->isActiveAndEnabled());

    ui->UIOnOff();
    EXPECT_TRUE(ui->IsUIOn());
    EXPECT_TRUE(ui->Canvas()->enabled());
    EXPECT_EQ(stickObject->parent(), home);
}

TEST_F(RootTest, TheInventoryBadgesFollowTheNewItemMarks) {
    UserDataManager& user = *UserDataManager::instance();
    const struct {
        ItemType marked;  // None: no mark at all
        bool ch, punch;
    } cases[] = {{ItemType::None, false, false},
                 {ItemType::Ch, true, false},
                 {ItemType::Punch, false, true}};
    for (const auto& c : cases) {
        // Both marks are cleared first so that a row does not inherit the one before. The Punch
        // row needs this: the Ch mark saved in the row above must be gone.
        user.RemoveInvenNoti(ItemType::Ch, 0);
        user.RemoveInvenNoti(ItemType::Punch, 0);
        if (c.marked != ItemType::None) user.SaveInvenNoti(c.marked, 3);
        // The badges are refreshed by this call, after the marks have been saved.
        ui->CheckInventoryNoti();
        EXPECT_EQ(ui->m_getChNoti->activeSelf(), c.ch) << static_cast<int>(c.marked);
        EXPECT_EQ(ui->m_getHammerNoti->activeSelf(), c.punch) << static_cast<int>(c.marked);
    }
}

TEST_F(RootTest, TheAdsTestPopupAnswersOnceWithOne) {
    UIAdsTestPopup& popup = *ui->AdsTestPopup();
    popup.gameObject().SetActive(true);
    std::vector<int> answers;
    popup.Show([&](int result) { answers.push_back(result); });
    auto* ok = engine::FindWidget<engine::Button>(popup.gameObject(), "Panel/Ok");
    ASSERT_NE(ok, nullptr);
    ok->Click();
    // A second press after the popup has closed: the callback must already be used up, so the
    // answers stay at a single 1.
    popup.Ok_OnClick();
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_FALSE(popup.gameObject().activeSelf());
}

}  // namespace
}  // namespace uiroottest
