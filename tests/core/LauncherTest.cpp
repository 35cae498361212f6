/*
 * Checks when GameManager::Launcher passes a launch on to the player and when that costs a
 * missile. Missile counts live in the StageManager singleton and the player is registered with
 * GameManager, so state is reset around each test and before each table row.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "game/singleton/SingletonSupport.h"
#include "stage/GameManager.h"
#include "stage/Player.h"
#include "stage/StageManager.h"

namespace {

// Takes the player's place behind the virtual call: it records the angle and answers as the test
// sets it.
class ScriptedPlayer : public Player {
public:
    bool accepts = true;
    int calls = 0;
    float lastAngle = 0.0f;
    bool LaunchJoystick(float angle) override {
        ++calls;
        lastAngle = angle;
        return accepts;
    }
};

class LauncherTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    LauncherTest() { singleton::ResetForNewRun(); }
    ~LauncherTest() override { singleton::ResetForNewRun(); }
};

TEST_F(LauncherTest, LaunchesOnlyWithLaunchesMissilesAndAWillingPlayer) {
    struct Case {
        const char* name;
        int missiles;
        int pendingLaunches;  // launches not yet counted as finished
        bool hasPlayer;
        bool accepts;
        int expectedCalls;
        int expectedMissiles;
    };
    // A missile is spent only when the player accepts: the first row goes from 3 to 2, while a
    // refusal is still one call but leaves 3.
    const Case cases[] = {
        {"launches and counts", 3, 3, true, true, 1, 2},
        {"player refuses: nothing counted", 3, 3, true, false, 1, 3},
        {"no missiles left", 0, 1, true, true, 0, 0},
        {"every launch still pending", 2, 0, true, true, 0, 2},
        {"no player", 3, 3, false, true, 0, 3},
    };
    for (const Case& c : cases) {
        singleton::ResetForNewRun();
        StageManager* stages = StageManager::instance();
        // The loop below lowers the launch count without touching the missiles: the fourth row
        // ends with no launches but still 2 missiles, so the launch count alone must block it.
        stages->SetMissiles(c.missiles);
        while (stages->LaunchMissileCount() > c.pendingLaunches) stages->LaunchMissile();
        GameManager* game = GameManager::instance();
        ScriptedPlayer* player = nullptr;
        if (c.hasPlayer) {
            player = scene().CreateObject("player").AddComponent<ScriptedPlayer>();
            player->accepts = c.accepts;
        }
        game->SetPlayer(player);
        game->Launcher(135.0f);
        EXPECT_EQ(player ? player->calls : 0, c.expectedCalls) << c.name;
        EXPECT_EQ(stages->MissileCount(), c.expectedMissiles) << c.name;
        if (player && c.expectedCalls) {
            EXPECT_FLOAT_EQ(player->lastAngle, 135.0f) << c.name;
        }
    }
}

TEST_F(LauncherTest, ADestroyedPlayerCountsAsNone) {
    StageManager::instance()->SetMissiles(3);
    auto* player = scene().CreateObject("player").AddComponent<ScriptedPlayer>();
    GameManager::instance()->SetPlayer(player);
    // GameManager is not told of this, yet the next launch must leave all 3 missiles. The local
    // pointer must not be used from here on.
    scene().DestroyImmediate(player->gameObject());
    GameManager::instance()->Launcher(90.0f);
    EXPECT_EQ(StageManager::instance()->MissileCount(), 3);
}

}  // namespace
