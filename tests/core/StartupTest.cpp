#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "stage/GameManager.h"
#include "core/LoadingManager.h"
#include "stage/CameraShake.h"
#include "stage/CameraZoomInOut.h"
#include "core/StartupRun.h"
#include "data/user/UserDataManager.h"
#include "platform/log/Log.h"

namespace {

class StartupTest : public coretest::StartupRunTest {
protected:
    // Position of the first logged message containing `text`, or -1.
    int Find(const std::string& text) const {
        const auto messages = m_capture.Messages();
        for (size_t i = 0; i < messages.size(); ++i) {
            if (messages[i].find(text) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }
    int Count(const std::string& text) const {
        const auto messages = m_capture.Messages();
        return static_cast<int>(std::count_if(messages.begin(), messages.end(), [&](const std::string& m) {
            return m.find(text) != std::string::npos;
        }));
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
    int previous = -1;
    for (const std::string& line : order) {
        const int at = Find(line);
        EXPECT_GT(at, previous) << "\"" << line << "\" missing or out of order";
        previous = std::max(previous, at);
    }
    EXPECT_EQ(Find("UIManager: LoadUI"), -1);
    EXPECT_EQ(LoadingManager::instance()->LoadCount(), 0);
    EXPECT_EQ(Count("start-up: "), 1);  // the finishing routine runs once
}

TEST_F(StartupTest, AReturningPlayerGetsTheLobby) {
    {
        auto first = Start();
        ASSERT_TRUE(first);
        Frames(*first, 5);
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
    GameManager::instance()->isChina = true;
    GameManager::instance()->isInApp = true;
    Frames(*run, 60);
    EXPECT_EQ(Find("readyLoadData true") >= 0, true);
    EXPECT_EQ(Find("InAppManager: Init"), -1);
    EXPECT_FALSE(GameManager::instance()->IsInApp());
}

TEST_F(StartupTest, VibrationIsRateLimitedAndFollowsTheSetting) {
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, 30);
    GameManager* game = GameManager::instance();
    game->Vibrate();
    Frames(*run, 3);  // 0.05 s later
    game->Vibrate();
    EXPECT_EQ(run->haptics().impacts(), 1);
    Frames(*run, 7);
    game->Vibrate();
    EXPECT_EQ(run->haptics().impacts(), 2);

    UserDataManager::instance()->SaveVibration(Setting::Off);
    Frames(*run, 30);
    game->Vibrate();
    EXPECT_EQ(run->haptics().impacts(), 2);
}

TEST_F(StartupTest, TheDebugSwitchOfTheCommandLineReachesTheGameDriver) {
    m_options.debug = true;
    auto run = Start();
    ASSERT_TRUE(run);
    EXPECT_TRUE(GameManager::instance()->IsDebugMode());
}

TEST_F(StartupTest, TheDriverTakesTheMainCamerasControllers) {
    auto run = Start();
    ASSERT_TRUE(run);
    engine::GameObject* camera = run->engine().scene().FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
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
    run->engine().time().timeScale = 0.5f;
    Frames(*run, 59);
    EXPECT_EQ(calls, 0);
    Frames(*run, 2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
