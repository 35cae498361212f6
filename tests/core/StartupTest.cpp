/*
 * Starts the whole game headless, runs it for a set number of frames and judges the result from
 * the captured log, the analytics journal in the save folder and the live managers. Waits are
 * counted in frames at 60 a second, so half a second is 30 frames. The log capture belongs to the
 * fixture and spans all runs of a test, so searches in a test with two runs cover both. Managers
 * may be asked only while their run is alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/LoadingManager.h"
#include "core/StartupRun.h"
#include "data/user/UserDataManager.h"
#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/services/AnalyticsJournal.h"
#include "platform/settings/BuildSettings.h"
#include "stage/CameraShake.h"
#include "stage/CameraZoomInOut.h"
#include "stage/GameManager.h"

namespace {

class StartupTest : public coretest::StartupRunTest {
protected:
    // Position of the first logged message containing `text`, or -1.
    int Find(const std::string& text) const {
        // Returns the index of the first match only, so comparing two results compares when each
        // text was first logged.
        const auto messages = m_capture.Messages();
        for (size_t i = 0; i < messages.size(); ++i) {
            if (messages[i].find(text) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }
    // Counts messages, not occurrences: a message that contains the text twice counts once.
    int Count(const std::string& text) const {
        const auto messages = m_capture.Messages();
        return static_cast<int>(
            std::count_if(messages.begin(), messages.end(),
                          [&](const std::string& m) { return m.find(text) != std::string::npos; }));
    }
};

TEST_F(StartupTest, AFreshInstallLoadsInOrderAndGoesStraightIntoStageOne) {
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, 180);

    const std::vector<std::string> order = {
        "LoadingManager: loading the game tables",
        "LoadingManager: loading UserDataManager",
        "LoadingManager: loading GameManager",
        "LoadingManager: loading StageManager",
        "LoadingManager: loading EffectManager",
        "LoadingManager: loading ResourceManager",
        "LoadingManager: loading BaseRoomManager",
        "LoadingManager: loading UIManager",
        "readyLoadData true",
        "readyAnalytics true",
        "start-up: first launch, going straight into stage 1",
        "UIManager: SetPlay",
        "NotificationManager: SetNotification",
        "NextStage 1_1",
    };
    // Starting at -1 makes a missing first line fail too, because Find also returns -1 and the
    // comparison is strict.
    int previous = -1;
    for (const std::string& line : order) {
        const int at = Find(line);
        EXPECT_GT(at, previous) << "\"" << line << "\" missing or out of order";
        // Keeps the furthest position reached. If a missing line set this back to -1, the lines
        // after it would pass wherever they stood.
        previous = std::max(previous, at);
    }
    // A first launch skips the lobby, so its loading line must not appear at all.
    EXPECT_EQ(Find("UIManager: LoadUI"), -1);
    EXPECT_EQ(LoadingManager::instance()->LoadCount(), 0);
    EXPECT_EQ(Count("start-up: "), 1);  // the finishing routine runs once
}

// Once the ads kit has initialised: the attribution kit and its companion,
// the game-analytics kit, the social kit (activated at once), the publisher
// kit's event filter, then half a second later the game start; the first
// stage's events follow. The ads kit's own load reports come in between.
TEST_F(StartupTest, TheAnalyticsKitsStartInOrderAndTheGameStartFollowsHalfASecondLater) {
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, 300);

    std::vector<engine::JournalEntry> journal;
    for (engine::JournalEntry& entry : engine::ReadAnalyticsJournal(m_saveDir)) {
        const std::string& name = entry.event.event;
        // A search from the end limited to position 0 matches only at the start, so this is a
        // prefix test.
        const bool adReport =
            name.rfind("interstitial ", 0) == 0 || name.rfind("rewarded ", 0) == 0;
        // The entry is moved out last, since the name used above is a reference into it.
        if (!adReport) journal.push_back(std::move(entry));
    }
    const std::vector<std::pair<std::string, std::string>> order = {
        {"attribution", "start"},         {"attribution", "purchase verification start"},
        {"game-analytics", "initialize"}, {"social", "initialize"},
        {"social", "activate app"},       {"publisher", "event whitelist priority"},
        {"publisher", "game start"},      {"game-analytics", "progression"},
        {"publisher", "level start"},
    };
    // The sizes must match before the loop and the fixed indices below can be used.
    ASSERT_EQ(journal.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(journal[i].event.service, order[i].first) << i;
        EXPECT_EQ(journal[i].event.event, order[i].second) << i;
    }
    EXPECT_EQ(journal[0].event.parameters["environment"], "production");
    EXPECT_EQ(journal[0].event.parameters["send_in_background"], true);
    // Only the token's length is recorded, which shows that it was set without writing it down.
    EXPECT_EQ(journal[0].event.parameters["app_token_length"], 12);
    // The journal is no place for the build's secrets.
    std::ifstream file(m_saveDir / std::string(engine::AnalyticsJournal::FILE_NAME));
    // The raw text is searched, not the parsed entries, so a secret is caught in whatever field it
    // stands.
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const auto* settings = engine::Service<engine::BuildSettings>::Get();
    ASSERT_NE(settings, nullptr);
    for (const char* secret : {"attribution_token", "analytics_game_key", "analytics_secret_key",
                               "ads_app_key", "save_key"}) {
        // An empty setting would be found in any text, so each one must be filled in before the
        // search means anything.
        ASSERT_FALSE(settings->GetString(secret).empty()) << secret;
        EXPECT_EQ(text.find(settings->GetString(secret)), std::string::npos) << secret;
    }
    EXPECT_EQ(journal[5].event.parameters, (nlohmann::json{{"priority", "P3"}}));
    // Entries 0 to 5 cover the four starts, two of which write a second entry. Equal first and
    // last frames put them all in one frame.
    EXPECT_EQ(journal[0].frame, journal[5].frame) << "the four starts come in one frame";
    // Half a second is 30 frames. One frame either way is allowed for rounding in the timer.
    EXPECT_NEAR(static_cast<double>(journal[6].frame - journal[5].frame), 30.0, 1.0)
        << "the game start half a second later";
    EXPECT_EQ(journal[7].event.parameters,
              (nlohmann::json{{"status", "Start"}, {"progression", "1_1"}}));
    // Checked first because Find gives -1 for a missing line, which would let the order check
    // after it pass.
    EXPECT_TRUE(m_capture.Contains("Priority setP3"));
    EXPECT_LT(Find("Priority setP3"), Find("readyAnalytics true"));
}

TEST_F(StartupTest, AReturningPlayerGetsTheLobby) {
    {
        auto first = Start();
        ASSERT_TRUE(first);
        // Five frames are enough for the user data to be there. The run has to end before it
        // enters stage 1, because the last check of this test looks for that line in both runs'
        // messages.
        Frames(*first, 5);
        // A saved clear of stage 1 is what makes the next run a returning player's.
        UserDataManager::instance()->SaveModeInfo(1, 1, 2);
    }
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, 120);
    EXPECT_EQ(Count("start-up: returning player, opening the lobby"), 1);
    EXPECT_EQ(Count("UIManager: LoadUI"), 1);
    // One stage cleared is below the base room's unlock level: no room.
    EXPECT_EQ(Find("BaseRoomManager: Enter"), -1);
    EXPECT_EQ(Find("NextStage"), -1);
}

TEST_F(StartupTest, AChinaBuildNeverStartsPurchases) {
    auto run = Start();
    ASSERT_TRUE(run);
    // Both flags are set after Start but before the frames run in which loading takes place.
    // Purchases are deliberately switched on, so only the China flag can hold them back.
    GameManager::instance()->isChina = true;
    GameManager::instance()->isInApp = true;
    Frames(*run, 60);
    // Shows that loading got through, so the line missing below is not just a start-up that had
    // not come that far.
    EXPECT_EQ(Find("readyLoadData true") >= 0, true);
    EXPECT_EQ(Find("InAppManager: Init"), -1);
    EXPECT_FALSE(GameManager::instance()->IsInApp());
}

TEST_F(StartupTest, VibrationIsRateLimitedAndFollowsTheSetting) {
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, 30);
    GameManager* game = GameManager::instance();
    // The first pulse passes and the call three frames later is swallowed. The third comes ten
    // frames after the first, about 0.17 s, and passes again.
    game->Vibrate();
    Frames(*run, 3);  // 0.05 s later
    game->Vibrate();
    EXPECT_EQ(run->haptics().impacts(), 1);
    Frames(*run, 7);
    game->Vibrate();
    EXPECT_EQ(run->haptics().impacts(), 2);

    UserDataManager::instance()->SaveVibration(Setting::Off);
    // Waits well past the rate limit, so only the saved setting can stop the last pulse.
    Frames(*run, 30);
    game->Vibrate();
    EXPECT_EQ(run->haptics().impacts(), 2);
}

TEST_F(StartupTest, TheDebugSwitchOfTheCommandLineReachesTheGameDriver) {
    m_options.debug = true;
    auto run = Start();
    ASSERT_TRUE(run);
    // No frame has been run yet, so the switch must have arrived by the time Start returns.
    EXPECT_TRUE(GameManager::instance()->IsDebugMode());
}

TEST_F(StartupTest, TheDriverTakesTheMainCamerasControllers) {
    auto run = Start();
    ASSERT_TRUE(run);
    engine::GameObject* camera = run->engine().scene().FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    // The driver is checked only after one frame has run, not straight after Start.
    Frames(*run, 1);
    ASSERT_NE(GameManager::instance()->CameraZoomInOut(), nullptr);
    ASSERT_NE(GameManager::instance()->CameraShake(), nullptr);
    EXPECT_EQ(&GameManager::instance()->CameraZoomInOut()->gameObject(), camera);
    EXPECT_EQ(&GameManager::instance()->CameraShake()->gameObject(), camera);
}

TEST_F(StartupTest, DelayWaitsScaledGameTime) {
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, 2);
    int calls = 0;
    (void)GameManager::instance()->Delay(0.5f, [&calls] { ++calls; });
    // The scale changes after the delay has begun, so the wait has to add up scaled time as it
    // goes. At half speed 0.5 s of game time take one real second, 60 frames: nothing has fired
    // after 59, and the call has come after 61.
    run->engine().time().timeScale = 0.5f;
    Frames(*run, 59);
    EXPECT_EQ(calls, 0);
    Frames(*run, 2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
