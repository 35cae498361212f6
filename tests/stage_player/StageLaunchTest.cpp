/*
 * Drives launches through the game manager's Launcher inside a placed stage, not through a player
 * standing alone. The fixture puts the test character and its fists into the data folder before
 * Play places anything. One test compares a launch taken in play with one refused after the last
 * kill; the other follows a single fist out and back while reading both enemies' motions.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "actors/Enemy.h"
#include "stage_flow/StageFlowFixture.h"

namespace playertest {
namespace {

// A placed stage of the stage flow with the test character swapped in: an
// enemy 3 to the left and one 3 to the right of the character.
class StageLaunchTest : public stageflowtest::StageFlowTest {
protected:
    StageLaunchTest() {
        PrepareDataFolder(data.path());
        data.WritePrefab("Character/Player_01", CHARACTER);
        // The equipped fist's row names its projectile "Missile_01".
        data.WritePrefab("Weapon/Missile_01", FIST_PROJECTILE);
        data.WritePrefab("Punch/Punch_01", R"({"name": "HeldFist"})");
    }

    static MotionType Motion(const Stage& stage, int index) {
        return stage.Enemies().at(static_cast<size_t>(index))->GetMotionType();
    }
};

TEST_F(StageLaunchTest, NoLaunchWhileTheStageWaitsForItsResult) {
    Stage* stage = Play(1, 1);
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(GameManager::instance()->Player(), nullptr);
    Player& player = *GameManager::instance()->Player();
    GameManager::instance()->Launcher(0.0f);
    ASSERT_NE(player.MissileMove(), nullptr) << "a playing stage takes a launch";
    player.ResetPunch();
    Frames(1);
    // Counted after the first launch was made and reset, so the later comparison shows the refused
    // launch alone.
    const int left = Stages().MissileCount();

    KillEnemies(*stage);
    ASSERT_TRUE(stage->IsCheckResult());
    ASSERT_FALSE(Stages().StageResult()) << "the clear still waits";
    GameManager::instance()->Launcher(0.0f);
    EXPECT_EQ(player.MissileMove(), nullptr);
    EXPECT_EQ(Stages().MissileCount(), left) << "a refused launch costs nothing";
}

TEST_F(StageLaunchTest, EnemiesNearTheFlyingFistAreScaredAndDanceWhenItGoesHome) {
    Stages().scareMinDistance = 4.0f;  // the fist flies 3 in front of the enemies
    Stage* stage = Play(1, 1);
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->Enemies().size(), 2u);
    ASSERT_EQ(Motion(*stage, 0), MotionType::Dance);
    ASSERT_NE(GameManager::instance()->Player(), nullptr);
    Player& player = *GameManager::instance()->Player();
    GameManager::instance()->Launcher(90.0f);
    ASSERT_NE(player.MissileMove(), nullptr);
    MissileMovement& flight = *player.MissileMove();

    // As the fist passes x = -3, the left enemy is about 3 away, inside the limit of 4. The right
    // one is 6 to the side as well, about 6.7 in all, and stays calm.
    ASSERT_TRUE(Until([&] { return flight.transform().position().x < -3.0f; }, 3.0));
    EXPECT_EQ(Motion(*stage, 0), MotionType::Scare) << "the enemy the fist passes";
    EXPECT_EQ(Motion(*stage, 1), MotionType::Dance) << "the one far away";

    flight.StartReturn(WeaponType::Punch);
    Frames(1);
    EXPECT_EQ(Motion(*stage, 0), MotionType::Dance) << "a fist on its way home scares nobody";
    // The fist is removed when it gets home, so `flight` must not be used after this wait.
    ASSERT_TRUE(Until([&] { return player.MissileMove() == nullptr; }, 5.0));
    EXPECT_TRUE(player.launchPos->activeSelf());
}

}  // namespace
}  // namespace playertest
