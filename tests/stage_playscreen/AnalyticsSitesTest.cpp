// Every place in the game that sends an analytics event, played through the
// game's own flow where the game has it (a stage placed, cleared, failed,
// skipped or left on the shipped play screen): the service, the event's name
// and its parameters as the kits record them. The drill button and the mode
// unlock screens are not in the game yet; their events are sent the way
// those screens will send them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "actors/Enemy.h"
#include "actors/Person.h"
#include "platform/physics/PhysicsWorld.h"
#include "stage/Stage.h"
#include "stage_flow/StageFlowFixture.h"

namespace playscreentest {
namespace {

// Declared ahead because the two types need each other: a case's functions take the fixture, and
// the fixture takes the case as its parameter.
class AnalyticsSitesTest;

using Events = std::vector<engine::AnalyticsEvent>;

// `act` plays the site and `sent` builds the expected events. `sent` is a function, not a stored
// list, because some expected values, such as the challenge mission id, can be read only from a
// living fixture.
struct SiteCase {
    const char* name;
    std::function<void(AnalyticsSitesTest&)> act;
    // What the site sends, each once.
    std::function<Events(AnalyticsSitesTest&)> sent;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const SiteCase& c, std::ostream* out) {
    *out << c.name;
}

// The cases are lambdas outside the class, so whatever they call on the fixture must be public
// here.
class AnalyticsSitesTest : public PlayScreenTest, public ::testing::WithParamInterface<SiteCase> {
public:
    // What the cases use of the play screen's fixture.
    using PlayScreenTest::Press;
    using PlayScreenTest::Seconds;
    using PlayScreenTest::Stages;
    using PlayScreenTest::StartAds;
    // Three stars' gold: a clear with every launch left.
    static constexpr int CLEAR_GOLD = GOLD_3;

    // Writes a stage file for each stage the tables list in the four modes, not only for those the
    // cases name, because the flow moves on by itself: skipping stage 1 of mode 1 starts stage 2.
    AnalyticsSitesTest() {
        physics.SetGravity({0.0f, 0.0f});
        StageManager& stages = Stages();
        stages.tr_Stage = &scene().CreateObject("StageRoot");
        stages.checkClearWaitTime = {1.0f, 1.0f, 1.0f, 1.0f};
        stages.stageNoZoomInOut = 0;
        const TableManager* tables = TableManager::instance();
        for (int mode = 1; mode <= 4; ++mode) {
            // Files are found by the table's mode, group and stage numbers, so the path is built
            // from these lookups and not from the running number.
            const int tableMode = StageManager::TableMode(mode);
            for (int stageNo = 1; stageNo <= tables->GetModeStageCount(tableMode); ++stageNo) {
                const std::string path =
                    StageManager::StagePath(tableMode, tables->ModeStageGroupNo(tableMode, stageNo),
                                            tables->ModeStageNo(tableMode, stageNo));
                const std::filesystem::path file = temp / "data" / (path + ".json");
                // An output stream does not create folders, so a missing parent would leave the
                // stage unwritten without any error.
                std::filesystem::create_directories(file.parent_path());
                std::ofstream(file) << stageflowtest::StagePrefab(path, 3);
            }
        }
    }

    // Plays a stage from its selection until its opening is over.
    Stage& Play(int mode, int stageNo) {
        At(mode, stageNo);
        Stages().SetStageNo(stageNo);
        // A negative result from Until fails the check: the stage must be placed and in play
        // within ten seconds. The extra second after it lets the opening finish.
        EXPECT_GE(Until([] { return Stages().CurrentStage() && Stages().StagePlay(); }, 10.0), 0.0);
        Seconds(1.0);
        EXPECT_NE(Stages().CurrentStage(), nullptr);
        return *Stages().CurrentStage();
    }
    // A clear as the actors report it, and the result screen to its end.
    void Clear(int mode, int stageNo) {
        // Enemies and persons are both handled, so one helper clears every mode; a stage without
        // one of the kinds just skips that loop. The check runs after each actor, as in play, so
        // only the last one can complete the clear.
        Stage& stage = Play(mode, stageNo);
        for (const engine::Ref<Enemy>& enemy : stage.Enemies()) {
            enemy->isDie = true;
            stage.CheckClear();
        }
        for (const engine::Ref<Person>& person : stage.PersonList()) {
            person->isRescue = true;
            stage.CheckClearPersonRescue();
        }
        // Covers the one-second clear wait set in the constructor and then the result screen,
        // during which the events are sent.
        Seconds(6.0);
    }
    // The last stage of the challenge set and its place in it.
    int ChallengeStage() const {
        // Taking the last stage makes its place equal to the size of the set, which
        // ChallengeMissionId relies on: a set of five gives "1.5".
        return static_cast<int>(User().GetChallengeModeInfoList().back());
    }
    std::string ChallengeMissionId() const {
        return "1." + std::to_string(User().GetChallengeModeInfoList().size());
    }

    engine::PhysicsWorld physics{engine};
};

// The empty list is spelled out as array() because empty braces would not make a JSON array, and
// events are compared by exact value.
nlohmann::json Coins(int amount) {
    return {{"name", "stage_complete"},
            {"items", nlohmann::json::array()},
            {"currencies", {{{"name", "coins"}, {"type", "coins"}, {"amount", amount}}}}};
}

// Attempt 1 and no tutorial are fixed here, so this fits only a first try at a stage. A null
// reward stays in the event as null; the key is not left out.
engine::AnalyticsEvent LevelComplete(int level, int score, const nlohmann::json& reward,
                                     const std::string& modeName) {
    return {"publisher",
            "level complete",
            {{"level", level},
             {"attempt", 1},
             {"score", score},
             {"reward", reward},
             {"mission_type", "level"},
             {"mission_name", modeName},
             {"tutorial", false}}};
}

// The progression is the mode and the stage number joined by an underscore: stage 2 of mode 1 is
// "1_2".
engine::AnalyticsEvent Progression(const char* status, const char* progression) {
    return {"game-analytics", "progression", {{"status", status}, {"progression", progression}}};
}

// Only the listed events are checked, so a site may send others too. A count of exactly one
// catches a missing event as well as one sent twice, and a failure lists the recorded events of
// the same service and name.
TEST_P(AnalyticsSitesTest, SendsItsEventsWithTheVocabularysNamesAndParameters) {
    const SiteCase& c = GetParam();
    c.act(*this);
    for (const engine::AnalyticsEvent& expected : c.sent(*this)) {
        EXPECT_EQ(std::count(recorded.events.begin(), recorded.events.end(), expected), 1)
            << testing::PrintToString(expected) << "\namong\n"
            << testing::PrintToString(recorded.Of(expected.service, expected.event));
    }
}

const SiteCase SITE_CASES[] = {
    {"ClearInEliminate", [](AnalyticsSitesTest& t) { t.Clear(1, 2); },
     [](AnalyticsSitesTest&) {
         return Events{Progression("Complete", "1_2"),
                       LevelComplete(2, 3, Coins(AnalyticsSitesTest::CLEAR_GOLD), "eliminate")};
     }},
    {"ClearInRescue", [](AnalyticsSitesTest& t) { t.Clear(2, 1); },
     [](AnalyticsSitesTest&) {
         return Events{LevelComplete(1, 3, Coins(AnalyticsSitesTest::CLEAR_GOLD), "rescue")};
     }},
    {"ClearInPrincess", [](AnalyticsSitesTest& t) { t.Clear(4, 1); },
     [](AnalyticsSitesTest&) {
         return Events{LevelComplete(1, 3, Coins(AnalyticsSitesTest::CLEAR_GOLD), "princess")};
     }},
    // A challenge clear is rated as two launches left, whatever it had.
    {"ClearInChallenge", [](AnalyticsSitesTest& t) { t.Clear(3, t.ChallengeStage()); },
     [](AnalyticsSitesTest& t) {
         // A challenge reports a completed mission in place of a completed level. Its stage and
         // mission id are both read from the user's challenge set, so the case holds for a set of
         // any length.
         return Events{{"publisher",
                        "mission completed",
                        {{"tutorial", false},
                         {"mission_type", "Challenge"},
                         {"mission_name", "Challenge_1"},
                         {"mission_id", t.ChallengeMissionId()},
                         {"attempt", 1},
                         {"user_score", 3},
                         {"reward", Coins(AnalyticsSitesTest::CLEAR_GOLD)}}}};
     }},
    {"Fail",
     [](AnalyticsSitesTest& t) {
         // The fail is started directly on the stage, without using up launches; the three seconds
         // let it run through to its events.
         t.Play(2, 2).StartStageFail(true);
         t.Seconds(3.0);
     },
     [](AnalyticsSitesTest&) {
         return Events{{"publisher",
                        "level fail",
                        {{"level", 2},
                         {"attempt", 1},
                         {"score", 0},
                         {"mission_type", "level"},
                         {"mission_name", "rescue"}}},
                       Progression("Fail", "2_2")};
     }},
    {"Skip",
     [](AnalyticsSitesTest& t) {
         // The ads are started before the stage, since the skip is paid for with a rewarded ad.
         t.StartAds();
         t.Play(1, 1);
         t.Stages().SkipStage({});
         t.Seconds(3.0);
     },
     [](AnalyticsSitesTest&) {
         const nlohmann::json skip = {
             {"items", {{{"name", "RvSkipStage"}, {"type", "skip"}, {"amount", 1}}}},
             {"currencies", nlohmann::json::array()}};
         // One skip leaves three traces: the ad's reward, stage 1 completed with score 0 and no
         // reward, and the start of stage 2.
         return Events{
             {"publisher", "rewarded collect", {{"placement", "RvSkipStage"}, {"reward", skip}}},
             LevelComplete(1, 0, nullptr, "eliminate"),
             Progression("Start", "1_2")};
     }},
    {"Abandon",
     [](AnalyticsSitesTest& t) {
         t.Play(2, 1);
         t.Press(EXIT);
         t.Seconds(1.0);
     },
     [](AnalyticsSitesTest&) {
         // Leaving has the same fields as a fail, with score 0, but under its own event name.
         return Events{{"publisher",
                        "level abandoned",
                        {{"level", 1},
                         {"attempt", 1},
                         {"score", 0},
                         {"mission_type", "level"},
                         {"mission_name", "rescue"}}}};
     }},
    {"DrillUsed",
     [](AnalyticsSitesTest& t) {
         // A stage has to be in play first, because the event takes its mission from it. The id is
         // the text "2", while the level events carry a number.
         t.Play(2, 2);
         t.Stages().AnalyticPowerUpUsedEvent();
     },
     [](AnalyticsSitesTest&) {
         return Events{{"publisher",
                        "power-up used",
                        {{"mission_id", "2"},
                         {"mission_type", "level"},
                         {"attempt", 1},
                         {"powerup_name", "drill"},
                         {"extra_data", {{"mission_name", "rescue"}}}}}};
     }},
    {"PrincessUnlockedByAnAd",
     [](AnalyticsSitesTest& t) { t.Stages().AnalyticFeatureUnlockEvent(4, "RV"); },
     [](AnalyticsSitesTest&) {
         // No stage is played: mode 4 alone gives the type, and the name joins it with the way it
         // was unlocked.
         return Events{{"publisher",
                        "feature unlocked",
                        {{"feature_name", "Princess - RV"}, {"feature_type", "Princess"}}}};
     }},
    {"AdWatched",
     [](AnalyticsSitesTest& t) {
         AdsManager& ads = t.StartAds();
         // The reward is set before the ad is shown, because the collect event reports it. The
         // callback is empty, as the case looks only at the events.
         ads.SetRVReward(AnalyticsReward::Item("drill", "powerup", 3));
         ads.ShowReward(AdsType::RvDrillGet, [](int) {});
         t.Seconds(3.0);
     },
     [](AnalyticsSitesTest&) {
         const nlohmann::json drills = {
             {"items", {{{"name", "drill"}, {"type", "powerup"}, {"amount", 3}}}},
             {"currencies", nlohmann::json::array()}};
         return Events{
             {"publisher",
              "rewarded show",
              {{"placement", "RvDrillGet"}, {"network", engine::AdsSdk::NETWORK_NAME}}},
             {"publisher", "rewarded collect", {{"placement", "RvDrillGet"}, {"reward", drills}}}};
     }},
};
// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Sites, AnalyticsSitesTest, ::testing::ValuesIn(SITE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playscreentest
