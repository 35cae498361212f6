// The settings and the rating prompt in the whole game: switches saved and
// applied at once and kept across a restart, links opened only from their
// buttons, and the rating asked once, ever.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/StartupRun.h"
#include "data/user/UserDataManager.h"
#include "platform/app/Service.h"
#include "platform/audio/Audio.h"
#include "platform/services/AdsSdk.h"
#include "platform/services/Haptics.h"
#include "platform/services/UrlOpener.h"
#include "stage/GameManager.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"
#include "ui/play/UIResultClear.h"
#include "ui/screens/UIScreenManager.h"
#include "ui/settings/UIRatePopup.h"
#include "ui/settings/UISettingPopup.h"

namespace {

// The static helpers look everything up through the running game's singletons and services, so
// they are valid only while a run is alive. Because they look it up on each call, they reach the
// second run's objects after a restart, where a reference kept from the first run would dangle.
class SettingsTest : public coretest::StartupRunTest {
protected:
    static UISettingPopup& Settings() {
        return *UIManager::instance()->UiSettingPopup()->GetComponent<UISettingPopup>();
    }
    static void OpenSettings() { UIManager::instance()->Screens()->Open("SettingPopup"); }
    // The unchecked cast relies on the headless run having a recording opener registered. With
    // another opener it would yield null and the call would crash.
    static const std::vector<std::string>& Opened() {
        return dynamic_cast<engine::RecordingUrlOpener*>(engine::Service<engine::UrlOpener>::Get())
            ->opened();
    }
    // Plays stage 1 from its winning input on this save: the first clear
    // of the game.
    std::unique_ptr<app::GameRun> StartStageOne() {
        // These go into the fixture's options, so a later Start() in the same test would replay
        // the stage as well.
        m_options.replay = app::StageAddress{1, 1};
        m_options.input =
            std::filesystem::path(GLIMRATH_SOURCE_DIR) / "tests/replays/Mode_1/Stage_1.json";
        return Start();
    }
    static engine::GameObject& RatePopup() {
        return *UIManager::instance()->UiPlay()->UiRatePopup();
    }
};

TEST_F(SettingsTest, SoundAndVibrationSwitchAtOnceAndSurviveARestart) {
    {
        // The inner scope destroys the first run before the second one opens on the same save
        // folder, so the two never overlap.
        auto run = Start();
        ASSERT_TRUE(run);
        Frames(*run, 60);
        OpenSettings();
        EXPECT_TRUE(Settings().SoundOn());
        EXPECT_TRUE(Settings().check_Sound->activeSelf());
        // Both switches begin switched on in a fresh save, so one click on each turns them off.
        Settings().Sound_OnClick();
        Settings().Vibrate_OnClick();
        EXPECT_EQ(engine::Audio::MasterVolume(), 0.0f);
        EXPECT_FALSE(Settings().check_Sound->activeSelf());
        EXPECT_FALSE(Settings().check_Vibrate->activeSelf());
        // Thirty frames are half a second, longer than the rate limit on vibration, so a missing
        // pulse below can only come from the switch.
        const int before = run->haptics().impacts();
        Frames(*run, 30);
        GameManager::instance()->Vibrate();
        EXPECT_EQ(run->haptics().impacts(), before);
        // Nothing opens on its own: only the link buttons open pages.
        EXPECT_TRUE(Opened().empty());
        Settings().Youtube_OnClick();
        Settings().Orvane_OnClick();
        EXPECT_EQ(Opened(),
                  (std::vector<std::string>{Settings().url_Youtube, Settings().url_Orvane}));
        Frames(*run, 2);
    }
    // The volume outlives the run, so it is put back to full here. The 0 read after the restart
    // must then come from the save and not from what the first run left behind.
    engine::Audio::SetMasterVolume(1.0f);
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, 60);
    EXPECT_EQ(engine::Audio::MasterVolume(), 0.0f);
    OpenSettings();
    EXPECT_FALSE(Settings().SoundOn());
    EXPECT_FALSE(Settings().VibrateOn());
    EXPECT_FALSE(Settings().check_Sound->activeSelf());
    // Back on, at once.
    Settings().Sound_OnClick();
    Settings().Vibrate_OnClick();
    EXPECT_EQ(engine::Audio::MasterVolume(), 1.0f);
    // The same half second again, so the pulse expected below is not swallowed by the rate limit.
    Frames(*run, 30);
    const int before = run->haptics().impacts();
    GameManager::instance()->Vibrate();
    EXPECT_EQ(run->haptics().impacts(), before + 1);
}

// The cases share one run, so each starts from the debug state the previous one left. Six taps
// must end with debug off although the seven before them turned it on, and an eighth tap leaves it
// off again. In the last case 3 + 4 taps make seven, but no single opening reaches seven.
TEST_F(SettingsTest, SevenTitleTapsWithinOneOpeningTurnDebugModeOn) {
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, 60);
    struct Case {
        int taps;
        bool reopenAfter3;
        bool debug;
    };
    for (const Case& c : {Case{7, false, true}, Case{6, false, false}, Case{8, false, false},
                          Case{7, true, false}}) {
        SCOPED_TRACE(c.taps);
        OpenSettings();
        for (int tap = 1; tap <= c.taps; ++tap) {
            Settings().Title_OnClick();
            if (c.reopenAfter3 && tap == 3) {
                Settings().Hide();
                OpenSettings();
            }
        }
        // The consent button shows in debug mode only (no consent region here).
        EXPECT_EQ(Settings().privacy->activeSelf(), GameManager::instance()->IsDebugMode());
        // The mode is read again after closing, since closing the popup must not change what the
        // taps set.
        Settings().Close_OnClick();
        EXPECT_EQ(GameManager::instance()->IsDebugMode(), c.debug);
    }
}

TEST_F(SettingsTest, TheFirstClearAsksForARatingOnceEver) {
    {
        auto run = StartStageOne();
        ASSERT_TRUE(run);
        // Waits at most 900 frames, 15 seconds at 60 a second, and stops on the first frame with
        // the popup up. The assertion after the loop tells success from running out of frames.
        for (int i = 0; i < 900 && !RatePopup().activeSelf(); ++i) run->engine().RunFrame();
        ASSERT_TRUE(RatePopup().activeSelf());
        // The result screen is held back for as long as the rating popup is open.
        EXPECT_FALSE(UIManager::instance()->UiPlay()->ResultClear().IsShown());
        // Closing without a choice goes on to the result.
        RatePopup().GetComponent<UIRatePopup>()->Close_OnClick();
        EXPECT_FALSE(RatePopup().activeSelf());
        EXPECT_TRUE(UIManager::instance()->UiPlay()->ResultClear().IsShown());
        // Closing without a choice also counts as having been asked. This saved value is what
        // keeps the second run below from asking.
        EXPECT_EQ(UserDataManager::instance()->Rate(), 1);
        Frames(*run, 2);
    }
    auto run = StartStageOne();
    ASSERT_TRUE(run);
    UIPlay* play = UIManager::instance()->UiPlay();
    bool asked = false;
    // The popup is looked at after each frame and remembered, since a check made only at the end
    // would miss one that had come and gone.
    for (int i = 0; i < 900 && !play->ResultClear().IsShown(); ++i) {
        run->engine().RunFrame();
        asked = asked || RatePopup().activeSelf();
    }
    EXPECT_TRUE(play->ResultClear().IsShown());
    EXPECT_FALSE(asked);
}

TEST_F(SettingsTest, FourStarsOrMoreOpenTheStorePage) {
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, 60);
    const struct {
        int stars;
        bool storePage;
    } cases[] = {{1, false}, {3, false}, {4, true}, {5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        // The opener's list grows over all the cases of this run, so each case compares against
        // its own starting size.
        const size_t before = Opened().size();
        // The popup is switched on directly, as no stage is cleared in this test.
        RatePopup().SetActive(true);
        auto& rate = *RatePopup().GetComponent<UIRatePopup>();
        // The button appears only once stars are chosen. From the second case on, this also shows
        // that reopening the popup clears the previous choice.
        EXPECT_FALSE(rate.btn_Rate->activeSelf());
        rate.RateSelect_OnClick(c.stars);
        // Stars fill from the left: a choice of 3 lights indices 0, 1 and 2 and leaves 3 and 4
        // dark.
        for (size_t n = 0; n < rate.rates.size(); ++n)
            EXPECT_EQ(rate.rates[n]->activeSelf(), static_cast<int>(n) < c.stars);
        EXPECT_TRUE(rate.btn_Rate->activeSelf());
        rate.Rate_OnClick();
        EXPECT_TRUE(rate.thanks->activeSelf());
        EXPECT_FALSE(rate.rate->activeSelf());
        EXPECT_EQ(Opened().size() - before, c.storePage ? 1u : 0u);
        if (c.storePage) {
            EXPECT_NE(Opened().back().find("store"), std::string::npos);
        }
        // The saved value is 1 for any number of stars: it records that the player was asked, not
        // the rating given.
        EXPECT_EQ(UserDataManager::instance()->Rate(), 1);
        RatePopup().SetActive(false);
    }
}

TEST_F(SettingsTest, UnderTheConsentFlowANewPlayerIsAskedAndTheButtonAsksAgain) {
    // Each run reads the override when it opens, so this object has to outlive both runs of the
    // test.
    const coretest::SettingOverride flow("ads_consent_flow", "true");
    m_options.consent = "decline";
    {
        auto run = Start();
        ASSERT_TRUE(run);
        Frames(*run, 60);
        const auto* ads = engine::Service<engine::AdsSdk>::Get();
        ASSERT_TRUE(ads->initialized());
        EXPECT_EQ(ads->hasUserConsent(), false);
        EXPECT_FALSE(ads->personalisedAds());
        OpenSettings();
        EXPECT_TRUE(Settings().privacy->activeSelf()) << "shown under the flow, debug or not";
        // The player thinks again.
        engine::Service<engine::AdsSdk>::Get()->SetConsentAnswer(engine::ConsentAnswer::Accept);
        // The button asks again and receives the answer set just above, so consent turns from
        // false to true within the same run.
        Settings().Privacy_OnClick();
        Frames(*run, 2);
        EXPECT_EQ(ads->hasUserConsent(), true);
    }
    // The capture keeps the messages of both runs. This index marks where the second run's begin,
    // so the first run's own consent message is left out of the search at the end.
    const size_t logged = m_capture.Messages().size();
    // The options still say decline, so consent can be true here only if the saved answer is used
    // and the player is not asked again.
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, 60);
    const auto* ads = engine::Service<engine::AdsSdk>::Get();
    EXPECT_TRUE(ads->initialized());
    EXPECT_EQ(ads->hasUserConsent(), true) << "kept, and not asked again";
    EXPECT_TRUE(ads->personalisedAds());
    const auto messages = m_capture.Messages();
    EXPECT_TRUE(std::none_of(
        messages.begin() + static_cast<long>(logged), messages.end(),
        [](const std::string& m) { return m.find("consent flow for a new user") != m.npos; }));
}

}  // namespace
