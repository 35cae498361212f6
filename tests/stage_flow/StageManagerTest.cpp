#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "StageFlowFixture.h"
#include "stage/CameraZoomInOut.h"

namespace {

using stageflowtest::StageFlowTest;

struct StepCase {
    const char* name;
    int mode;
    int from;
    std::function<void(StageManager&)> step;
    int expected;
    std::string expectedPath;
};

class StageStepTest : public StageFlowTest, public ::testing::WithParamInterface<StepCase> {};

// Each way to a new position lands on the right position and places that
// position's asset.
TEST_P(StageStepTest, LandsOnThePositionAndPlacesItsAsset) {
    const StepCase& c = GetParam();
    ASSERT_NE(Play(c.mode, c.from), nullptr);
    c.step(Stages());
    EXPECT_EQ(Stages().CurrentStageNo(), c.expected);
    ASSERT_NE(WaitForStage(), nullptr);
    EXPECT_EQ(LastStagePath(), c.expectedPath);
    EXPECT_EQ(Stages().CurrentStage()->gameObject().name(), c.expectedPath);
    EXPECT_EQ(Stages().tr_Stage->childCount(), 1) << "the previous stage is gone";
}

const StepCase STEP_CASES[] = {
    {"NextInsideTheMode", 1, 1, [](StageManager& s) { s.NextStage(false); }, 2,
     "Prefab/Stage/Mode_1/Group_1/Stage_2"},
    {"NextIntoTheNextGroup", 1, 2, [](StageManager& s) { s.NextStage(false); }, 3,
     "Prefab/Stage/Mode_1/Group_2/Stage_1"},
    {"NextAfterTheLastWrapsToOne", 1, 3, [](StageManager& s) { s.NextStage(false); }, 1,
     "Prefab/Stage/Mode_1/Group_1/Stage_1"},
    {"NextAfterTheLastOfModeTwo", 2, 2, [](StageManager& s) { s.NextStage(true); }, 1,
     "Prefab/Stage/Mode_2/Group_1/Stage_1"},
    {"DebugPrevFromOneGoesToTheLast", 1, 1, [](StageManager& s) { s.DebugPrevStage(); }, 3,
     "Prefab/Stage/Mode_1/Group_2/Stage_1"},
    {"DebugPrevInsideTheMode", 1, 3, [](StageManager& s) { s.DebugPrevStage(); }, 2,
     "Prefab/Stage/Mode_1/Group_1/Stage_2"},
    {"DebugNextFromTheLastWraps", 1, 3, [](StageManager& s) { s.DebugNextStage(); }, 1,
     "Prefab/Stage/Mode_1/Group_1/Stage_1"},
    {"SelectingPastTheEndPlaysOne", 2, 1, [](StageManager& s) { s.SetStageNo(7); }, 1,
     "Prefab/Stage/Mode_2/Group_1/Stage_1"},
    {"RetryReplaysTheSamePosition", 1, 2, [](StageManager& s) { s.RetryStage(); }, 2,
     "Prefab/Stage/Mode_1/Group_1/Stage_2"},
    {"PlayStageOverrideOnNext", 1, 1,
     [](StageManager& s) {
         s.playStageNo = 3;
         s.NextStage(false);
     },
     3, "Prefab/Stage/Mode_1/Group_2/Stage_1"},
};
INSTANTIATE_TEST_SUITE_P(Steps, StageStepTest, ::testing::ValuesIn(STEP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The zoom's signal outlives every run of the game in a process: a manager
// that goes takes its listener with it, or one more piles up every run.
TEST_F(StageFlowTest, AManagerThatGoesTakesItsZoomListenerWithIt) {
    const int listening = CameraZoomInOut::onZoomOutEnded.size();
    ASSERT_GE(listening, 1) << "the manager listens while it lives";
    scene().Destroy(Stages().gameObject());
    Frames(1);  // the frame's end frees what it destroyed
    ASSERT_FALSE(StageManager::IsInstance());
    EXPECT_EQ(CameraZoomInOut::onZoomOutEnded.size(), listening - 1);
}

TEST_F(StageFlowTest, PlayingFromTheLobbyLoadsThePositionAfterTheLastCleared) {
    Stages().CurrentModeNo(2);
    Stages().CurrentStageNo(1);  // the last cleared position
    Stages().NextStage(true);
    ASSERT_NE(WaitForStage(), nullptr);
    EXPECT_EQ(Stages().CurrentStageNo(), 2);
    EXPECT_EQ(LastStagePath(), "Prefab/Stage/Mode_2/Group_1/Stage_2");
    EXPECT_EQ(recorded.CountProgression("Start", "2_2"), 1);
}

TEST_F(StageFlowTest, TestStagesWrapPastTheirCountAndLoadOnlyInDebugMode) {
    Stages().testModeStageCount = 2;
    WriteStage(StageManager::TestStagePath(1));
    GameManager::instance()->IsDebugMode(true);
    Stages().CurrentModeNo(0);
    Stages().CurrentStageNo(2);
    Stages().NextStage(false);
    ASSERT_NE(WaitForStage(), nullptr);
    EXPECT_EQ(Stages().TestPlayStageNo(), 1);
    EXPECT_EQ(LastStagePath(), "Prefab/Stage/Mode_Test/Stage_1");
    EXPECT_EQ(recorded.Count("game-analytics", "progression"), 0)
        << "the test mode sends no progression";

    GameManager::instance()->IsDebugMode(false);
    Stages().SetStageNo(1);
    Seconds(2.0);
    EXPECT_EQ(LastStagePath(), "");
    EXPECT_EQ(Stages().CurrentStage(), nullptr);
}

TEST_F(StageFlowTest, AMissingStageAssetLogsTheErrorAndPlacesNothing) {
    WriteStage("Prefab/Stage/Mode_1/Group_1/Stage_1");
    std::filesystem::remove(data.path() / "Prefab/Stage/Mode_1/Group_1/Stage_2.json");
    ASSERT_NE(Play(1, 1), nullptr);
    Stages().NextStage(true);
    Seconds(2.0);
    EXPECT_EQ(CountLogged("_loadStage null !!!  _path : Prefab/Stage/Mode_1/Group_1/Stage_2"), 1);
    EXPECT_EQ(Stages().CurrentStage(), nullptr);
    EXPECT_EQ(Stages().tr_Stage->childCount(), 0) << "the old stage is removed, no new one placed";
    EXPECT_FALSE(Stages().StagePlay());
}

struct LaunchCase {
    const char* name;
    int mode;
    int assetMissiles;
    int expected;
};

class StageLaunchTest : public StageFlowTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(StageLaunchTest, AStageStartsWithItsLaunches) {
    const LaunchCase& c = GetParam();
    const int tableMode = StageManager::TableMode(c.mode);
    const TableManager* tables = TableManager::instance();
    WriteStage(StageManager::StagePath(tableMode, tables->ModeStageGroupNo(tableMode, 1),
                                       tables->ModeStageNo(tableMode, 1)),
               c.assetMissiles);
    ASSERT_NE(Play(c.mode, 1), nullptr);
    EXPECT_EQ(Stages().MissileCount(), c.expected);
    EXPECT_EQ(Stages().LaunchMissileCount(), c.expected);
    Stages().UseMissile();
    EXPECT_EQ(Stages().MissileCount(), c.expected - 1);
    EXPECT_EQ(Stages().LaunchMissileCount(), c.expected)
        << "a launch is finished only when its flight is";
}

const LaunchCase LAUNCH_CASES[] = {
    {"EliminateTakesTheAssetsCount", 1, 3, 3},
    {"RescueWithTwo", 2, 2, 2},
    {"ChallengeAlwaysHasOne", 3, 3, 1},
    {"ChallengeEvenWithFive", 3, 5, 1},
};
INSTANTIATE_TEST_SUITE_P(Launches, StageLaunchTest, ::testing::ValuesIn(LAUNCH_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageFlowTest, EveryStageStartResetsTheGoldMultiplierAndTheFlags) {
    ASSERT_NE(Play(1, 1), nullptr);
    const std::function<void()> starts[] = {
        [] { Stages().NextStage(false); }, [] { Stages().RetryStage(); },
        [] { Stages().SetStageNo(1); },    [] { Stages().DebugNextStage(); },
        [] { Stages().DebugPrevStage(); },
    };
    for (const auto& start : starts) {
        Stages().GoldDoubleValue(2);
        Stages().OnStageResult();
        ASSERT_TRUE(Stages().StageResult());
        start();
        Frames(1);
        EXPECT_EQ(Stages().GoldDoubleValue(), 5);
        EXPECT_FALSE(Stages().StageResult());
        EXPECT_FALSE(Stages().StagePlay()) << "input opens again only after the opening";
        ASSERT_NE(WaitForStage(), nullptr);
    }
}

TEST_F(StageFlowTest, RetryMarksTheRestartUntilTheNextWayOut) {
    ASSERT_NE(Play(1, 1), nullptr);
    Stages().RetryStage();
    EXPECT_TRUE(Stages().IsRetryGameStart());
    ASSERT_NE(WaitForStage(), nullptr);
    EXPECT_TRUE(Stages().IsRetryGameStart());
    Stages().NextStage(false);
    EXPECT_FALSE(Stages().IsRetryGameStart());
}

struct InterCase {
    const char* name;
    int rvTestCase;
    int mode;
    int stageNo;
    std::optional<int> expected;
};

TEST(StageManagerInterTest, NextRequestsAnInterstitialByTheExperimentCase) {
    const InterCase cases[] = {
        {"case one, any stage", 1, 2, 2, 2},
        {"case one, stage one", 1, 1, 1, 1},
        {"case two, mode one stage one", 2, 1, 1, 1},
        {"case two, mode one stage two", 2, 1, 2, std::nullopt},
        {"case two, mode two stage one", 2, 2, 1, std::nullopt},
        {"case three behaves as one", 3, 4, 5, 5},
    };
    for (const InterCase& c : cases) {
        EXPECT_EQ(StageManager::NextStageInterStageNo(c.rvTestCase, c.mode, c.stageNo), c.expected)
            << c.name;
    }
}

TEST_F(StageFlowTest, OnlyNextFromTheResultScreenShowsAnInterstitial) {
    StartAds();
    ASSERT_NE(Play(1, 1), nullptr);
    Stages().NextStage(true);
    ASSERT_NE(WaitForStage(), nullptr);
    EXPECT_EQ(AdsManager::LastInterPlacement(), "") << "from the lobby";
    Stages().NextStage(false);
    EXPECT_EQ(AdsManager::LastInterPlacement(), "InterClearNext");
    ASSERT_TRUE(
        Until([] { return !AdsManager::IsPlayingInterstitialVideo() && Stages().StagePlay(); }));
    EXPECT_EQ(Stages().CurrentStageNo(), 3) << "the stage loads while the ad is up";
}

struct SkipCase {
    const char* name;
    int stageNo;
    engine::AdBehaviour ad;
    int expectedStageNo;
    int expectedFinishes;
    int expectedLastClear;
};

class StageSkipTest : public StageFlowTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(StageSkipTest, ASkipPaidByAnAdRecordsTheStageWithoutStars) {
    const SkipCase& c = GetParam();
    sdk.SetBehaviour(c.ad);
    StartAds();
    ASSERT_NE(Play(1, c.stageNo), nullptr);
    const int placed = CountLogged(SET_STAGE_LINE);
    int finishes = 0;
    Stages().SkipStage([&finishes](int value) { finishes += value; });
    ASSERT_TRUE(Until([this] { return CountLogged("SkipStage 000000 : ") == 1; }));
    Seconds(2.0);
    EXPECT_EQ(finishes, c.expectedFinishes);
    EXPECT_EQ(Stages().CurrentStageNo(), c.expectedStageNo);
    EXPECT_EQ(User().GetModeLastClearStageNo(1), c.expectedLastClear);
    EXPECT_EQ(User().GetStageRate(1, c.stageNo), 0);
    EXPECT_EQ(CountLogged(SET_STAGE_LINE) - placed, c.expectedFinishes)
        << "a new stage only when skipped onwards";
    EXPECT_EQ(recorded.CountPublisher("level complete"), c.expectedLastClear ? 1 : 0);
}

const SkipCase SKIP_CASES[] = {
    {"SkipGoesToTheNextStage", 2, engine::AdBehaviour::Fill, 3, 1, 2},
    {"SkipOfTheLastStageLeaves", 3, engine::AdBehaviour::Fill, 3, 0, 3},
    {"AnAdClosedEarlyChangesNothing", 2, engine::AdBehaviour::Skip, 2, 0, 0},
    {"NoAdChangesNothing", 2, engine::AdBehaviour::NoFill, 2, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Skips, StageSkipTest, ::testing::ValuesIn(SKIP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageFlowTest, ExitRemovesTheStageAndReleasesItsAsset) {
    ASSERT_NE(Play(1, 1), nullptr);
    const int loaded = engine::AssetDatabase::Get().LoadedCount();
    Stages().ExitStage();
    Seconds(0.5);
    EXPECT_EQ(Stages().CurrentStage(), nullptr);
    EXPECT_EQ(Stages().tr_Stage->childCount(), 0);
    EXPECT_LT(engine::AssetDatabase::Get().LoadedCount(), loaded);
}

TEST_F(StageFlowTest, ChallengeMissionNamesCountClaimedPrizesAndTheStagesPlace) {
    Stages().CurrentModeNo(3);
    const std::vector<int> list = User().GetChallengeModeInfoList();
    ASSERT_FALSE(list.empty());
    const int claimed = User().ChallengeRewardClaimCount();
    EXPECT_EQ(Stages().GetChallengeMissionName(), "Challenge_" + std::to_string(claimed + 1));
    Stages().CurrentStageNo(list.back());
    EXPECT_EQ(Stages().GetChallengeMissionID(),
              std::to_string(claimed + 1) + "." + std::to_string(list.size()));
    Stages().CurrentStageNo(-5);
    EXPECT_EQ(Stages().GetChallengeMissionID(), std::to_string(claimed + 1) + ".0");
}

}  // namespace

namespace {

struct EventCase {
    const char* name;
    int mode;
    std::function<void(StageManager&)> send;
    std::string event;
    nlohmann::json parameters;
};

// Position 4 of each mode, on its first attempt.
TEST_F(StageFlowTest, StageEventsAreMissionsInChallengePlayAndLevelsElsewhere) {
    Stages().CurrentModeNo(3);
    Stages().CurrentStageNo(4);
    const std::string missionName = Stages().GetChallengeMissionName();
    const std::string missionId = Stages().GetChallengeMissionID();
    const nlohmann::json mission = {{"tutorial", false},
                                    {"mission_type", "Challenge"},
                                    {"mission_name", missionName},
                                    {"mission_id", missionId},
                                    {"attempt", 0}};
    const auto with = [](nlohmann::json base, const nlohmann::json& more) {
        base.update(more);
        return base;
    };
    const EventCase cases[] = {
        {"level start",
         2,
         [](StageManager& s) { s.AnalyticLevelStartEvent(); },
         "level start",
         {{"level", 4},
          {"attempt", 0},
          {"score", nullptr},
          {"mission_type", "level"},
          {"mission_name", "rescue"},
          {"tutorial", false}}},
        {"level complete with coins",
         1,
         [](StageManager& s) { s.AnalyticLevelCompleteEvent(2, 75); },
         "level complete",
         {{"level", 4},
          {"attempt", 0},
          {"score", 2},
          {"reward",
           {{"name", "stage_complete"},
            {"items", nlohmann::json::array()},
            {"currencies", {{{"name", "coins"}, {"type", "coins"}, {"amount", 75}}}}}},
          {"mission_type", "level"},
          {"mission_name", "eliminate"},
          {"tutorial", false}}},
        {"level complete without coins",
         4,
         [](StageManager& s) { s.AnalyticLevelCompleteEvent(0, 0); },
         "level complete",
         {{"level", 4},
          {"attempt", 0},
          {"score", 0},
          {"reward", nullptr},
          {"mission_type", "level"},
          {"mission_name", "princess"},
          {"tutorial", false}}},
        {"level fail",
         1,
         [](StageManager& s) { s.AnalyticLevelFailEvent(); },
         "level fail",
         {{"level", 4},
          {"attempt", 0},
          {"score", 0},
          {"mission_type", "level"},
          {"mission_name", "eliminate"}}},
        {"level abandoned",
         1,
         [](StageManager& s) { s.AnalyticLevelAbandonEvent(); },
         "level abandoned",
         {{"level", 4},
          {"attempt", 0},
          {"score", 0},
          {"mission_type", "level"},
          {"mission_name", "eliminate"}}},
        {"mission started", 3, [](StageManager& s) { s.AnalyticLevelStartEvent(); },
         "mission started", mission},
        {"mission completed", 3, [](StageManager& s) { s.AnalyticLevelCompleteEvent(3, 0); },
         "mission completed", with(mission, {{"user_score", 3}, {"reward", nullptr}})},
        {"mission failed", 3, [](StageManager& s) { s.AnalyticLevelFailEvent(); }, "mission failed",
         with(mission, {{"user_score", 0}, {"termination_reason", nullptr}})},
        {"mission abandoned", 3, [](StageManager& s) { s.AnalyticLevelAbandonEvent(); },
         "mission abandoned", with(mission, {{"user_score", 0}})},
        {"power-up in a level",
         2,
         [](StageManager& s) { s.AnalyticPowerUpUsedEvent(); },
         "power-up used",
         {{"mission_id", "4"},
          {"mission_type", "level"},
          {"attempt", 0},
          {"powerup_name", "drill"},
          {"extra_data", {{"mission_name", "rescue"}}}}},
        {"power-up in challenge play",
         3,
         [](StageManager& s) { s.AnalyticPowerUpUsedEvent(); },
         "power-up used",
         {{"mission_id", missionId},
          {"mission_type", "challenge"},
          {"attempt", 0},
          {"powerup_name", "drill"},
          {"extra_data", {{"mission_name", "challenge"}}}}},
        {"hostages unlocked",
         1,
         [](StageManager& s) { s.AnalyticFeatureUnlockEvent(2, "RV"); },
         "feature unlocked",
         {{"feature_name", "Hostages - RV"}, {"feature_type", "Hostages"}}},
        {"princess unlocked",
         1,
         [](StageManager& s) { s.AnalyticFeatureUnlockEvent(4, "Levels"); },
         "feature unlocked",
         {{"feature_name", "Princess - Levels"}, {"feature_type", "Princess"}}},
        {"another mode unlocked",
         1,
         [](StageManager& s) { s.AnalyticFeatureUnlockEvent(3, "RV"); },
         "feature unlocked",
         {{"feature_name", "Unknown - RV"}, {"feature_type", "Unknown"}}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        recorded.events.clear();
        Stages().CurrentModeNo(c.mode);
        Stages().CurrentStageNo(4);
        c.send(Stages());
        const engine::AnalyticsEvent expected{"publisher", c.event, c.parameters};
        EXPECT_EQ(recorded.events, std::vector{expected});
    }
}

}  // namespace
