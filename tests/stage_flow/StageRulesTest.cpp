/*
 * Plays stages through the shared fixture and checks how each one ends, opens and hands back its
 * pickups. A test first prepares settings and prefabs, then places a stage, usually with Play,
 * changes the world through helpers such as KillEnemies or FlightEnded, and lets scene time pass
 * with Frames, Seconds or Until. The outcome is read from the Stage, the stage manager, the user
 * data, the log and the recorded analytics. Prefabs and settings have to be in place before the
 * stage is, since the stage is built from them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "StageFlowFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderAssets.h"
#include "platform/terrain/components/DestructibleSprite.h"
#include "stage/CameraZoomInOut.h"

namespace {

using stageflowtest::StageFlowTest;

// One row of CLEAR_CASES. The name becomes part of the gtest name, so it must be unique and hold
// nothing but letters, digits and underscores.
struct ClearCase {
    const char* name;
    int mode;
    bool enemiesClear;  // whether the enemies' deaths clear the stage
};

class StageClearTest : public StageFlowTest, public ::testing::WithParamInterface<ClearCase> {
protected:
    // Places stage 1 of `mode`. Mode 0 needs three things first: a test stage count of one, a
    // stage file at the test path, and debug mode. They are set before Play, which looks the stage
    // up.
    Stage* PlayMode(int mode) {
        if (mode == 0) {
            Stages().testModeStageCount = 1;
            WriteStage(StageManager::TestStagePath(1));
            GameManager::instance()->IsDebugMode(true);
        }
        return Play(mode, 1);
    }
};

TEST_P(StageClearTest, EnemyDeathsClearOnlyOutsideTheTestAndPrincessModes) {
    const ClearCase& c = GetParam();
    Stage* stage = PlayMode(c.mode);
    ASSERT_NE(stage, nullptr);
    KillEnemies(*stage);
    // A fixed wait, because for modes 0 and 4 the expectation is that nothing happens; waiting for
    // a result would simply time out there. It must stay longer than the clear wait of the other
    // modes.
    Seconds(3.0);
    // The stage's own flags and the manager's result must agree, so a clear that reaches just one
    // of them fails here.
    EXPECT_EQ(stage->IsResult(), c.enemiesClear);
    EXPECT_EQ(stage->IsClear(), c.enemiesClear);
    EXPECT_EQ(Stages().StageResult(), c.enemiesClear);
}

TEST_P(StageClearTest, RescuingEveryHostageClearsInEveryMode) {
    const ClearCase& c = GetParam();
    Stage* stage = PlayMode(c.mode);
    ASSERT_NE(stage, nullptr);
    RescueHostages(*stage);
    // Here every row expects a clear, so only the mode is taken from the case. The ASSERT stops
    // the test if no result comes, as the flags below would then mean nothing.
    ASSERT_TRUE(Until([stage] { return stage->IsResult(); }));
    EXPECT_TRUE(stage->IsClear());
    EXPECT_TRUE(Stages().StageResult());
}

const ClearCase CLEAR_CASES[] = {
    {"Test", 0, false},     {"Eliminate", 1, true}, {"Rescue", 2, true},
    {"Challenge", 3, true}, {"Princess", 4, false},
};
INSTANTIATE_TEST_SUITE_P(Modes, StageClearTest, ::testing::ValuesIn(CLEAR_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageFlowTest, OneLivingEnemyKeepsTheStageOpenAndARemovedOneCountsAsDead) {
    Stage* stage = Play(1, 1);
    ASSERT_NE(stage, nullptr);
    // The test indexes enemies 0 and 1, so it first makes sure that the stage has exactly two.
    ASSERT_EQ(stage->Enemies().size(), 2u);
    stage->Enemies()[0]->isDie = true;
    // The flag was set by hand, so the check is called by hand as well. With one enemy still alive
    // it has to log its refusal once and leave the stage open for the three seconds that follow.
    stage->CheckClear();
    Seconds(3.0);
    EXPECT_FALSE(stage->IsResult());
    EXPECT_EQ(CountLogged("CheckClear Enemys isDie false !!!"), 1);

    // This enemy goes without isDie ever being set, so the clear that follows shows that a missing
    // enemy counts as a dead one. The single frame lets the destruction take effect before the
    // check runs.
    scene().Destroy(stage->Enemies()[1]->gameObject());
    Frames(1);
    stage->CheckClear();
    ASSERT_TRUE(Until([stage] { return stage->IsResult(); }));
    EXPECT_TRUE(stage->IsClear());
}

TEST_F(StageFlowTest, AClearSavesTheLaunchesLeftAsStarsAfterTheModesWait) {
    // Mode 1 takes entry 0, 1.5 s. The other entries are 1.0 s, so picking the wrong one would end
    // the wait half a second early, well outside the tolerance below.
    Stages().checkClearWaitTime = {1.5f, 1.0f, 1.0f, 1.0f};
    Stage* stage = Play(1, 2);
    ASSERT_NE(stage, nullptr);
    FlightEnded(*stage);  // two launches left: three stars
    // Taken before the kills, so the measured time covers the whole wait from the last death to
    // the result.
    const double cleared = Now();
    KillEnemies(*stage);
    ASSERT_TRUE(Until([stage] { return stage->IsResult(); }));
    EXPECT_NEAR(Now() - cleared, 1.5 + FRAME, 2 * FRAME);
    EXPECT_EQ(User().GetStageRate(1, 2), 3);
    EXPECT_EQ(recorded.CountProgression("Complete", "1_2"), 1);
    EXPECT_TRUE(Stages().StageResult());
}

// One row of REST_CASES: how fast the crate moves when the last flight ends, whether it is stopped
// later, and when the fail is due, in seconds after the flight's end.
struct RestCase {
    const char* name;
    float crateSpeed;
    double stopsAfter;  // seconds after the flight's end the crate is stopped; 0: never
    double expectedFail;
};

class StageRestTest : public StageFlowTest, public ::testing::WithParamInterface<RestCase> {};

// After the last launch the stage fails 3.05 s after the flight's end when
// all is at rest, as soon as it comes to rest later, and at the latest at
// the first check after the 4 s fail timer.
TEST_P(StageRestTest, TheLastFlightFailsTheStageOnceItIsAtRest) {
    const RestCase& c = GetParam();
    // Gives the stage a single launch, so the one FlightEnded below uses up the last. It has to be
    // written before Play loads the prefab.
    WriteStage("Prefab/Stage/Mode_1/Group_1/Stage_1", 1);
    Stage* stage = Play(1, 1);
    ASSERT_NE(stage, nullptr);
    engine::RigidBody2D& crate = Crate(*stage);
    // Set before the flight ends, so that the crate is already moving when the stage starts to
    // watch for rest.
    crate.SetVelocity({c.crateSpeed, 0.0f});
    FlightEnded(*stage);
    const double ended = Now();
    // The condition also drives the scene: once `stopsAfter` has passed it zeroes the crate's
    // speed at each poll, which changes nothing after the first time. The 10 s limit leaves room
    // for the latest fail, due at 7.05 s.
    ASSERT_TRUE(Until(
        [&] {
            if (c.stopsAfter > 0.0 && Now() - ended >= c.stopsAfter)
                crate.SetVelocity({0.0f, 0.0f});
            return stage->IsResult();
        },
        10.0));
    EXPECT_NEAR(Now() - ended, c.expectedFail, 2 * FRAME);
    EXPECT_FALSE(stage->IsClear());
    EXPECT_EQ(recorded.CountProgression("Fail", "1_1"), 1);
    EXPECT_EQ(User().GetStageRate(1, 1), 0);
}

// A speed of 0.05 still counts as rest, 2.0 does not. A crate stopped at 5.0 s fails the stage at
// 5.05 s; one that never stops fails it at 3.05 + 4 = 7.05 s.
const RestCase REST_CASES[] = {
    {"AtRest", 0.0f, 0.0, 3.05},
    {"CreepingBelowTheRestSpeed", 0.05f, 0.0, 3.05},
    {"MovingUntilItStops", 2.0f, 5.0, 5.05},
    {"MovingForever", 2.0f, 0.0, 7.05},
};
INSTANTIATE_TEST_SUITE_P(Rest, StageRestTest, ::testing::ValuesIn(REST_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageFlowTest, LaunchesStillPendingNeverFailTheStage) {
    WriteStage("Prefab/Stage/Mode_1/Group_1/Stage_1", 2);
    Stage* stage = Play(1, 1);
    ASSERT_NE(stage, nullptr);
    FlightEnded(*stage);
    // Longer than the 7.05 s of the latest possible fail, so neither the rest check nor the timer
    // can still be on its way. One of the two launches is left.
    Seconds(9.0);
    EXPECT_FALSE(stage->IsResult());
    EXPECT_FALSE(stage->IsCheckResult());
    EXPECT_EQ(Stages().LaunchMissileCount(), 1);
}

TEST_F(StageFlowTest, AClearWhileTheFailTimerRunsWins) {
    WriteStage("Prefab/Stage/Mode_1/Group_1/Stage_1", 1);
    Stage* stage = Play(1, 1);
    ASSERT_NE(stage, nullptr);
    // The moving crate prevents the fail at 3.05 s and starts the 4 s timer instead. At 4.0 s the
    // timer is therefore running, with about three seconds to go.
    Crate(*stage).SetVelocity({2.0f, 0.0f});
    FlightEnded(*stage);
    Seconds(4.0);
    ASSERT_TRUE(stage->IsCheckResult()) << "the fail timer is running";
    ASSERT_FALSE(stage->IsResult());
    KillEnemies(*stage);
    Crate(*stage).SetVelocity({0.0f, 0.0f});  // at rest while the clear waits
    // Ends 10 s after the flight, past the 7.05 s at which the timer would have failed the stage,
    // so a late fail would show up in the counts below.
    Seconds(6.0);
    EXPECT_TRUE(stage->IsResult());
    EXPECT_TRUE(stage->IsClear());
    EXPECT_EQ(recorded.CountProgression("Fail"), 0);
    EXPECT_EQ(recorded.CountProgression("Complete", "1_1"), 1);
    EXPECT_EQ(User().GetStageRate(1, 1), 1) << "no launch left: one star";
}

TEST_F(StageFlowTest, APlayerKilledWhileAClearedStageWaitsFails) {
    Stage* stage = Play(1, 1);
    ASSERT_NE(stage, nullptr);
    KillEnemies(*stage);
    Seconds(0.5);  // inside the mode's clear wait
    ASSERT_FALSE(stage->IsResult());
    // The result must be there at once, with no frame in between. The three seconds after it give
    // the pending clear time to run out, and it must neither record a completion nor save stars.
    stage->StartStageFail(true);
    EXPECT_TRUE(stage->IsResult());
    Seconds(3.0);
    EXPECT_EQ(recorded.CountProgression("Fail", "1_1"), 1);
    EXPECT_EQ(recorded.CountProgression("Complete"), 0);
    EXPECT_EQ(recorded.CountPublisher("level fail"), 1);
    EXPECT_EQ(User().GetStageRate(1, 1), 0) << "nothing saved for the clear";
}

TEST_F(StageFlowTest, OnlyTheFirstResultCounts) {
    Stage* stage = Play(1, 1);
    ASSERT_NE(stage, nullptr);
    // The first call decides the result. The second fail, the deaths and the rescues are each able
    // to end a stage by themselves, and the four seconds let any of them come through late.
    stage->StartStageFail(true);
    stage->StartStageFail(false);
    KillEnemies(*stage);
    RescueHostages(*stage);
    Seconds(4.0);
    EXPECT_EQ(recorded.CountProgression("Fail", "1_1"), 1);
    EXPECT_EQ(recorded.CountProgression("Complete"), 0);
}

TEST_F(StageFlowTest, TheOpeningCountsTheAttemptAndSendsTheLevelStart) {
    ASSERT_NE(Play(2, 2), nullptr);
    EXPECT_EQ(User().GetModeAttempt(2, 2), 1);
    const engine::AnalyticsEvent started{"publisher",
                                         "level start",
                                         {{"level", 2},
                                          {"attempt", 1},
                                          {"score", nullptr},
                                          {"mission_type", "level"},
                                          {"mission_name", "rescue"},
                                          {"tutorial", false}}};
    // Comparing the whole list demands exactly one such event as well as its contents. This and
    // the log count come before the retry, which opens the stage a second time.
    EXPECT_EQ(recorded.Of("publisher", "level start"), std::vector{started});
    EXPECT_EQ(CountLogged("Stage StageInit !! "), 1);
    Stages().RetryStage();
    ASSERT_NE(WaitForStage(), nullptr);
    EXPECT_EQ(User().GetModeAttempt(2, 2), 2);
}

TEST_F(StageFlowTest, TheStageSwapsInTheEquippedCharacterWhereTheOldOneStood) {
    Stage* stage = Play(1, 1);
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(stage->player);
    EXPECT_EQ(stage->player->gameObject().name(), "Player_01");
    // The game manager must hold the same object as the stage, not merely another character.
    EXPECT_EQ(GameManager::instance()->Player(), stage->player.Get());
    EXPECT_EQ(stage->gameObject().Find("Player"), nullptr) << "the stage's own character is gone";
}

}  // namespace

namespace {

// What happens before SetWeapon is called, and whether the hand pickup must be active after it.
struct WeaponCase {
    const char* name;
    int launchesFinished;
    bool failed;
    bool handBack;
};

TEST_F(StageFlowTest, UsedHandPickupsComeBackOnlyWhileLaunchesArePending) {
    // A stage starts with three launches: one finished leaves two pending, three leave none. The
    // last row has all three left, so only the result can hold the hand back.
    const WeaponCase cases[] = {
        {"launches pending", 1, false, true},
        {"every launch finished", 3, false, false},
        {"after the result", 0, true, false},
    };
    for (const WeaponCase& c : cases) {
        // Each row plays the stage anew, so launches and results from the row before do not carry
        // over.
        Stage* stage = Play(1, 1);
        ASSERT_NE(stage, nullptr) << c.name;
        EXPECT_EQ(stage->Weapons().size(), 2u) << c.name << ": inactive pickups are found too";
        for (int i = 0; i < c.launchesFinished; ++i) Stages().LaunchMissile();
        if (c.failed) stage->StartStageFail(true);
        stage->SetWeapon();
        const engine::GameObject& root = stage->gameObject();
        EXPECT_EQ(root.Find("Pickup_Hand")->activeSelf(), c.handBack) << c.name;
        EXPECT_FALSE(root.Find("Pickup_Drill")->activeSelf()) << c.name << ": only hands come back";
    }
}

}  // namespace

namespace {

// One stage with three destructible grounds and a ground picture of its own.
constexpr const char* GROUND_STAGE = R"({
  "name": "GroundStage",
  "components": [ { "type": "Stage", "groundBgName": "Image/Ground_B", "player": "Player" } ],
  "children": [
    { "name": "Player", "tag": "Player", "components": [ { "type": "Player" } ] },
    { "name": "Ground_Main", "tag": "Ground",
      "components": [ { "type": "DestructibleSprite", "picture": "Image/Ground_A" } ] },
    { "name": "Ground_Later", "tag": "Ground", "active": false,
      "components": [ { "type": "DestructibleSprite", "picture": "Image/Ground_A" } ] },
    { "name": "Ground_Deco",
      "components": [ { "type": "DestructibleSprite", "picture": "Image/Ground_A" } ] },
    { "name": "Hill", "tag": "Ground",
      "components": [ { "type": "DestructibleSprite", "picture": "Image/Ground_A" } ] }
  ]
})";

TEST_F(StageFlowTest, TheStagesGroundPictureGoesOnItsTaggedGroundsOnly) {
    // Has to come before Play, so that the pictures named in the stage can be loaded as textures.
    engine::RegisterTextureLoader();
    std::filesystem::create_directories(data.path() / "Image");
    // 64 x 64 pixels of four bytes each, 16384 bytes, all 255: an opaque white picture.
    const std::vector<std::uint8_t> opaque(std::size_t{64} * 64 * 4, 255);
    for (const char* name : {"Ground_A", "Ground_B"}) {
        ASSERT_TRUE(
            engine::SavePng(data.path() / "Image" / (std::string(name) + ".png"), 64, 64, opaque));
    }
    data.WritePrefab("Stage/Mode_1/Group_1/Stage_1", GROUND_STAGE);
    Stage* stage = Play(1, 1);
    ASSERT_NE(stage, nullptr);
    // Reads the picture path a ground ended up with. It follows the pointers unchecked, so `name`
    // must be one of the grounds in GROUND_STAGE.
    const auto pictureOf = [stage](const char* name) {
        return stage->gameObject()
            .Find(name)
            ->GetComponent<engine::DestructibleSprite>()
            ->picture.path;
    };
    EXPECT_EQ(pictureOf("Ground_Main"), "Image/Ground_B");
    EXPECT_EQ(pictureOf("Ground_Later"), "Image/Ground_B") << "inactive grounds too";
    EXPECT_EQ(pictureOf("Ground_Deco"), "Image/Ground_A") << "not tagged Ground";
    EXPECT_EQ(pictureOf("Hill"), "Image/Ground_A") << "not named Ground";
    // One line for each of the two grounds that changed. The other two are passed over without a
    // message.
    EXPECT_EQ(CountLogged("_loadBg name : Ground_B"), 2);
    EXPECT_EQ(CountLogged("keeps its picture"), 0);
}

}  // namespace

namespace {

// The stage to open and the highest stage number that still zooms; `zooms` is the expected
// outcome.
struct OpeningCase {
    const char* name;
    int mode;
    int stageNo;
    int stageNoZoomInOut;
    bool zooms;
};

class StageOpeningTest : public StageFlowTest, public ::testing::WithParamInterface<OpeningCase> {};

// A zoomed opening hands play over when the main camera's pull-back ends
// (half a second of close-up, then its move time); the others open at once.
TEST_P(StageOpeningTest, EarlyStagesOpenWithTheZoomChallengeStagesNever) {
    const OpeningCase& c = GetParam();
    // The camera and its controller must exist before the stage is placed, because the opening
    // looks for them then.
    engine::GameObject& camera = scene().CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    auto* zoom = camera.AddComponent<CameraZoomInOut>();
    Stages().stageNoZoomInOut = c.stageNoZoomInOut;
    // Mode and stage are set directly so that the test can catch the moment of placing, from which
    // the opening is timed.
    Stages().CurrentModeNo(c.mode);
    Stages().SetStageNo(c.stageNo);
    ASSERT_TRUE(Until([] { return Stages().CurrentStage() != nullptr; }));
    const double placed = Now();
    ASSERT_TRUE(Until([] { return Stages().StagePlay(); }));
    // Without the zoom, play starts after 0.13 s. With it, the 0.1 s gives way to the 0.5 s
    // close-up and the controller's own moveTime.
    const double opening = c.zooms ? 0.03 + 0.5 + zoom->moveTime : 0.03 + 0.1;
    EXPECT_NEAR(Now() - placed, opening, 3 * FRAME);
    Seconds(1.5);
    EXPECT_FALSE(zoom->enabled()) << "the opening switches the main controller off again";
}

// Stage 3 zooms with a limit of 3 but not with 2, so the limit is inclusive. The challenge row
// would pass by number, 1 against 3; its mode alone rules the zoom out.
const OpeningCase OPENING_CASES[] = {
    {"FirstStageZooms", 1, 1, 3, true},
    {"UpToTheZoomNumber", 1, 3, 3, true},
    {"PastTheZoomNumber", 1, 3, 2, false},
    {"ChallengeNeverZooms", 3, 1, 3, false},
};
INSTANTIATE_TEST_SUITE_P(Openings, StageOpeningTest, ::testing::ValuesIn(OPENING_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
