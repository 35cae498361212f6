// The ads manager over the stand-in kit: one answer per request, pacing,
// the pause during interstitials, the no-ads state and the reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "data/user/UserDataManager.h"

namespace {

using engine::AdBehaviour;

std::vector<AdsType> PlacementsOf(AdsKind kind) {
    std::vector<AdsType> types;
    // The walk needs the enum values to run from 0 to ADS_TYPE_COUNT - 1 without gaps. A new
    // placement is then covered by the loops below with no list to extend.
    for (int value = 0; value < ADS_TYPE_COUNT; ++value) {
        if (AdsTypeKind(static_cast<AdsType>(value)) == kind)
            types.push_back(static_cast<AdsType>(value));
    }
    return types;
}

// Base of the parameterised suites below too, so its helpers hold no state: the answers belong to
// the test that asks.
class AdsManagerTest : public adstest::AdsTest {
protected:
    // Asks for an ad of `kind` for `type`, as the game's callers do.
    static void Request(AdsManager& manager, AdsKind kind, AdsType type,
                        adstest::Answers& answers) {
        // Stage 1 meets the default start level, so the stage number is no reason for a refusal
        // here. A kind other than Interstitial takes the rewarded branch.
        if (kind == AdsKind::Interstitial) {
            manager.ShowInter(type, 1, answers.Callback());
        } else {
            // The description has to be set before the ad is asked for, because the collect event
            // reports whatever was set last. Naming the item after the placement lets a test match
            // each event to its own request.
            manager.SetRVReward(AnalyticsReward::Item(std::string(AdsTypeName(type)), "skip", 1));
            manager.ShowReward(type, answers.Callback());
        }
    }
    // The answers of a rewarded ad asked for and run to its end.
    std::vector<int> RewardAnswers(AdsManager& manager, AdsType type) {
        adstest::Answers answers;
        // Sets no reward description, so a caller that checks the report sets one first. Waiting
        // stops at the first answer; a test that looks for a second one must keep its own Answers
        // and run on.
        manager.ShowReward(type, answers.Callback());
        UntilAnswered(answers);
        return answers.values;
    }
};

TEST_F(AdsManagerTest, EveryPlacementIsNamedAfterItsValue) {
    // The three counts pin the enum: a placement that is added or moved to another kind fails here
    // until the numbers are brought up to date.
    ASSERT_EQ(PlacementsOf(AdsKind::Interstitial).size(), 5u);
    ASSERT_EQ(PlacementsOf(AdsKind::Rewarded).size(), 13u);
    ASSERT_EQ(PlacementsOf(AdsKind::NotRequested).size(), 4u);
    EXPECT_EQ(AdsTypeName(AdsType::None), "None");
    EXPECT_EQ(AdsTypeName(AdsType::RvSkipStage), "RvSkipStage");
    EXPECT_EQ(AdsTypeName(AdsType::InterClearNext), "InterClearNext");
    EXPECT_EQ(AdsTypeName(AdsType::RvUnLockChallengeMode), "RvUnLockChallengeMode");
    EXPECT_EQ(AdsTypeName(AdsType::InterClearNextChallenge), "InterClearNextChallenge");
    // ADS_TYPE_COUNT is one past the last placement, so this checks that a value out of range
    // falls back to the name of None.
    EXPECT_EQ(AdsTypeName(static_cast<AdsType>(ADS_TYPE_COUNT)), "None");
    // Ties the name's prefix to the kind the manager goes by. Placements of kind NotRequested are
    // left out, since None has neither prefix.
    for (const AdsType type : PlacementsOf(AdsKind::Rewarded))
        EXPECT_EQ(AdsTypeName(type).substr(0, 2), "Rv");
    for (const AdsType type : PlacementsOf(AdsKind::Interstitial)) {
        EXPECT_EQ(AdsTypeName(type).substr(0, 5), "Inter");
    }
}

// Behaviour of the kit x kind of placement: every placement of the kind is
// asked for in turn, and each request is answered once, with the value.
struct AnswerCase {
    // Becomes the last part of the test's name, so it must be unique in its table and made of
    // letters and digits.
    const char* name;
    AdBehaviour behaviour;
    AdsKind kind;
    // The value given to the callback: 1 lets the caller go on as after a success, 0 does not.
    int expected;
    bool answeredAtOnce;  // nothing was loaded to show
    // Whether one show event is to be recorded for each placement. A skipped ad counts as shown,
    // one that failed to display does not.
    bool shown;
};

class AdsAnswerTest : public AdsManagerTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AdsAnswerTest, EachRequestIsAnsweredOnceWithItsValue) {
    const AnswerCase& c = GetParam();
    // Set before the manager starts, because the first loads go out during StartManager. Set
    // later, NoFill would find both ads already loaded and the first request would succeed.
    sdk.SetBehaviour(c.behaviour);
    AdsManager& manager = StartManager();
    NoPacing(manager);
    const std::string kindName = c.kind == AdsKind::Interstitial ? "interstitial" : "rewarded";
    // Sized once for all placements and never grown: each callback holds a pointer to its element,
    // which a reallocation would leave dangling. Placements of the other kind leave their elements
    // empty.
    std::vector<adstest::Answers> answers(ADS_TYPE_COUNT);
    for (const AdsType type : PlacementsOf(c.kind)) {
        SCOPED_TRACE(std::string(AdsTypeName(type)));
        adstest::Answers& answer = answers[static_cast<int>(type)];
        Request(manager, c.kind, type, answer);
        // Checked before a frame runs. With NoFill the 0 arrives inside the call; otherwise the
        // list must still be empty, even when the display is going to fail.
        EXPECT_EQ(answer.values.size(), c.answeredAtOnce ? 1u : 0u);
        UntilAnswered(answer);
        ASSERT_EQ(answer.values, std::vector{c.expected});
        // The recorded list grows over the whole loop, so the event carries the placement:
        // counting equal events gives one for this request whatever came before it.
        const engine::AnalyticsEvent shown{
            "publisher",
            kindName + " show",
            {{"placement", AdsTypeName(type)}, {"network", engine::AdsSdk::NETWORK_NAME}}};
        EXPECT_EQ(std::count(recorded.events.begin(), recorded.events.end(), shown),
                  c.shown ? 1 : 0);
        // The next one loads before the next request.
        Seconds(0.2);
    }
    // UntilAnswered stops at the first answer, so a repeated one would go unseen in the loop. Five
    // more seconds give the last ads time to finish before each list is checked for exactly one
    // value.
    Seconds(5.0);
    for (const AdsType type : PlacementsOf(c.kind)) {
        EXPECT_EQ(answers[static_cast<int>(type)].values.size(), 1u) << AdsTypeName(type);
    }
    EXPECT_FALSE(AdsManager::IsPlayingInterstitialVideo());
    EXPECT_FALSE(AdsManager::IsPlayingFreeRewardVideo());
    // Interstitials set the time scale to zero while they are up, so this shows that the last of
    // them gave it back.
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    if (c.kind == AdsKind::Rewarded) {
        const auto collected = recorded.Of("publisher", "rewarded collect");
        // All 13 rewarded placements report a collect under Fill. Under Skip they are shown but
        // answer 0, so no collect may be recorded, and the same holds for Fail and NoFill.
        EXPECT_EQ(collected.size(), c.expected == 1 ? PlacementsOf(c.kind).size() : 0u);
        // One placement is checked in full: its collect event must carry the item that Request set
        // for it, not the one left from the placement before.
        if (c.expected == 1) {
            const engine::AnalyticsEvent drill{
                "publisher",
                "rewarded collect",
                {{"placement", "RvDrillGet"},
                 {"reward", AnalyticsReward::Item("RvDrillGet", "skip", 1).ToJson()}}};
            EXPECT_EQ(std::count(collected.begin(), collected.end(), drill), 1);
        }
    }
}

// Four behaviours times two kinds. Skip is where the kinds differ: an interstitial closed early
// still answers 1, a rewarded ad answers 0 because its reward was not earned.
INSTANTIATE_TEST_SUITE_P(
    BehavioursAndKinds, AdsAnswerTest,
    ::testing::Values(
        AnswerCase{"FillInterstitial", AdBehaviour::Fill, AdsKind::Interstitial, 1, false, true},
        AnswerCase{"FillRewarded", AdBehaviour::Fill, AdsKind::Rewarded, 1, false, true},
        AnswerCase{"SkipInterstitial", AdBehaviour::Skip, AdsKind::Interstitial, 1, false, true},
        AnswerCase{"SkipRewarded", AdBehaviour::Skip, AdsKind::Rewarded, 0, false, true},
        // A failure to show is no success: callers must not grant anything.
        AnswerCase{"FailInterstitial", AdBehaviour::Fail, AdsKind::Interstitial, 0, false, false},
        AnswerCase{"FailRewarded", AdBehaviour::Fail, AdsKind::Rewarded, 0, false, false},
        AnswerCase{"NoFillInterstitial", AdBehaviour::NoFill, AdsKind::Interstitial, 0, true,
                   false},
        AnswerCase{"NoFillRewarded", AdBehaviour::NoFill, AdsKind::Rewarded, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both ads are loaded and the timers are cleared, so the kind of the placement is the one reason
// left to refuse.
TEST_F(AdsManagerTest, APlacementOfTheWrongKindIsRefusedAtOnce) {
    AdsManager& manager = StartManager();
    NoPacing(manager);
    struct Misuse {
        AdsKind askedAs;
        AdsType type;
    };
    // The first two rows swap the kinds. The other four are placements that neither call accepts,
    // so they are refused even when asked for in the way their name suggests.
    const std::vector<Misuse> misuses = {
        {AdsKind::Interstitial, AdsType::RvSkipStage},
        {AdsKind::Rewarded, AdsType::InterReplay},
        {AdsKind::Interstitial, AdsType::None},
        {AdsKind::Interstitial, AdsType::InterAdsFail},
        {AdsKind::Rewarded, AdsType::RvBoxOpen},
        {AdsKind::Rewarded, AdsType::RvAdsFail},
    };
    for (const Misuse& misuse : misuses) {
        adstest::Answers answers;
        Request(manager, misuse.askedAs, misuse.type, answers);
        // Read straight after the call, with no frame in between: the refusal must not wait for
        // the kit.
        EXPECT_EQ(answers.values, std::vector{0}) << AdsTypeName(misuse.type);
        Frames(2);
        EXPECT_FALSE(sdk.currentAd()) << AdsTypeName(misuse.type);
    }
}

TEST_F(AdsManagerTest, ARewardedAdClosedEarlyAnswersZeroOnceAndReportsTheClick) {
    AdsManager& manager = StartManager();
    adstest::Answers answers;
    manager.SetRVReward(AnalyticsReward::Currency("coins", "coins", 300));
    // NoPacing is not called here: the timers hold back interstitials, and a rewarded ad may be
    // shown half a second after the start.
    manager.ShowReward(AdsType::RvClearAddGold, answers.Callback());
    Seconds(1.0);
    EXPECT_TRUE(AdsManager::IsPlayingFreeRewardVideo());
    EXPECT_EQ(AdsManager::LastRewardedPlacement(), "RvClearAddGold");
    // The click comes first because it needs the ad on screen. Closing after one second ends the
    // ad before its reward is due, which is why the answer is 0.
    sdk.Click();
    sdk.Close();
    Seconds(3.0);
    EXPECT_EQ(answers.values, std::vector{0});
    const engine::AnalyticsEvent click{
        "publisher",
        "rewarded click",
        {{"placement", "RvClearAddGold"}, {"network", engine::AdsSdk::NETWORK_NAME}}};
    EXPECT_EQ(recorded.Of("publisher", "rewarded click"), std::vector{click});
    EXPECT_EQ(recorded.Count("publisher", "rewarded collect"), 0);
    // Unused: still there for the next ad's report.
    EXPECT_EQ(AdsManager::LastRewardedReward(), AnalyticsReward::Currency("coins", "coins", 300));
}

TEST_F(AdsManagerTest, TheRewardIsReportedWithItsDescriptionThenCleared) {
    AdsManager& manager = StartManager();
    // An item and a currency chained on one description, so the report has to fill both lists of
    // its JSON.
    manager.SetRVReward(
        AnalyticsReward::Item("base", "unlock", 1).AddCurrency("coins", "coins", 500));
    EXPECT_EQ(RewardAnswers(manager, AdsType::RvUnLockBasePopup), std::vector{1});
    const auto collected = recorded.Of("publisher", "rewarded collect");
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].parameters["placement"], "RvUnLockBasePopup");
    EXPECT_EQ(collected[0].parameters["reward"],
              nlohmann::json::parse(R"({"items": [{"name": "base", "type": "unlock", "amount": 1}],
                  "currencies": [{"name": "coins", "type": "coins", "amount": 500}]})"));
    // A collected reward is cleared, so that the next ad's report cannot repeat it. Compare the
    // test above, where an uncollected one stays.
    EXPECT_FALSE(AdsManager::LastRewardedReward());
}

TEST_F(AdsManagerTest, TheRewardEndsTheRewardedVideoBeforeItsAnswerIsHeard) {
    AdsManager& manager = StartManager();
    std::vector<bool> playingWhenAnswered;
    manager.SetRVReward(AnalyticsReward::Item("RvSkipStage", "skip", 1));
    // The callback reads the flag at the very moment it is called. A caller that asks from its own
    // callback whether a reward video is playing must already get false.
    manager.ShowReward(AdsType::RvSkipStage, [&](int result) {
        EXPECT_EQ(result, 1);
        playingWhenAnswered.push_back(AdsManager::IsPlayingFreeRewardVideo());
    });
    Seconds(0.5);
    ASSERT_TRUE(AdsManager::IsPlayingFreeRewardVideo());
    Seconds(5.0);
    // Comparing the whole list also proves that the callback ran once: a second answer would add a
    // second element.
    EXPECT_EQ(playingWhenAnswered, std::vector{false});
    EXPECT_FALSE(AdsManager::IsPlayingFreeRewardVideo());
}

// A second request while one is pending is refused; the first keeps its answer.
struct SecondRequestCase {
    const char* name;
    AdsKind first;
    AdsKind second;
};

class AdsSecondRequestTest : public AdsManagerTest,
                             public ::testing::WithParamInterface<SecondRequestCase> {};

TEST_P(AdsSecondRequestTest, IsRefusedAndTheFirstIsAnsweredOnce) {
    AdsManager& manager = StartManager();
    NoPacing(manager);
    const SecondRequestCase& c = GetParam();
    // The two requests use different placements even where the kinds are equal, so that they are
    // told apart by more than their callbacks.
    const AdsType firstType =
        c.first == AdsKind::Interstitial ? AdsType::InterClearNext : AdsType::RvSkipStage;
    const AdsType secondType =
        c.second == AdsKind::Interstitial ? AdsType::InterReplay : AdsType::RvDrillGet;
    // One list per request shows which of the three was answered. With a shared list, a refusal
    // that reached the wrong callback would go unnoticed.
    adstest::Answers first;
    adstest::Answers secondAtOnce;
    adstest::Answers secondOnScreen;
    Request(manager, c.first, firstType, first);
    // Before the kit answers, and again while the first ad is on screen.
    Request(manager, c.second, secondType, secondAtOnce);
    // After a second the first ad is up, so the next refusal is tested in another state than the
    // one before: on screen instead of merely asked for.
    Seconds(1.0);
    ASSERT_TRUE(sdk.currentAd());
    Request(manager, c.second, secondType, secondOnScreen);
    EXPECT_EQ(secondAtOnce.values, std::vector{0});
    EXPECT_EQ(secondOnScreen.values, std::vector{0});
    UntilAnswered(first);
    // Runs past the end of the first ad, so that a late answer to a refused request, or a second
    // one to the first, would be caught by the checks below.
    Seconds(3.0);
    EXPECT_EQ(first.values, std::vector{1});
    EXPECT_EQ(secondAtOnce.values.size(), 1u);
    EXPECT_EQ(secondOnScreen.values.size(), 1u);
    // The log gives the reason. Without this count, a refusal for pacing or for an ad not loaded
    // would pass as well.
    EXPECT_EQ(CountLogged("refused: another ad is pending"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AdsSecondRequestTest,
    ::testing::Values(
        SecondRequestCase{"InterThenInter", AdsKind::Interstitial, AdsKind::Interstitial},
        SecondRequestCase{"InterThenReward", AdsKind::Interstitial, AdsKind::Rewarded},
        SecondRequestCase{"RewardThenReward", AdsKind::Rewarded, AdsKind::Rewarded},
        SecondRequestCase{"RewardThenInter", AdsKind::Rewarded, AdsKind::Interstitial}),
    [](const auto& info) { return std::string(info.param.name); });

// Pacing with the default timers: each case sets the scene up, then asks
// for an interstitial for `stageNo`.
class AdsPacingTest;

struct PacingCase {
    const char* name;
    // Runs after the manager has started and before the request under test; it may change the
    // manager's settings and let time pass.
    std::function<void(AdsPacingTest&, AdsManager&)> before;
    int stageNo;
    const char* refusal;  // none: the interstitial is shown
};

// The helpers are public because the table's lambdas and the free functions After and StartLevel
// call them from outside, where the fixture's own protected ones cannot be reached.
class AdsPacingTest : public AdsManagerTest, public ::testing::WithParamInterface<PacingCase> {
public:
    void Wait(double seconds) { Seconds(seconds); }
    // Past the start timer, with a little slack on game time too.
    void PastStart() { Wait(16.0); }
    // Shows one ad of `kind` to its end. It runs long, so that the timers
    // must count from its close, not from its start.
    void ShowOne(AdsManager& manager, AdsKind kind) {
        // Twelve seconds on screen plus the ten waited in TenSecondsAfterAnInterstitial make 22 s
        // of real time since the ad began. A fifteen-second timer counted from there would let the
        // request through, while counted from the close it refuses.
        sdk.SetDisplaySeconds(12.0);
        adstest::Answers answers;
        Request(manager, kind,
                kind == AdsKind::Interstitial ? AdsType::InterStageEnd : AdsType::RvSkipStage,
                answers);
        // The default limit of five seconds would give up before a twelve-second ad ends.
        UntilAnswered(answers, 15.0);
        ASSERT_EQ(answers.values, std::vector{1});
        // The request under test waits with the five-second default again, so the long display
        // time must not stay in force.
        sdk.SetDisplaySeconds(engine::AdsSdk::DEFAULT_DISPLAY_SECONDS);
    }
};

TEST_P(AdsPacingTest, DecidesWhetherTheInterstitialIsShown) {
    const PacingCase& c = GetParam();
    AdsManager& manager = StartManager();
    c.before(*this, manager);
    adstest::Answers answers;
    manager.ShowInter(AdsType::InterReplay, c.stageNo, answers.Callback());
    if (c.refusal) {
        EXPECT_EQ(answers.values, std::vector{0});
        // The full message is matched, so a request refused by the wrong timer fails the case
        // although its answer is 0 as well.
        EXPECT_EQ(
            CountLogged(std::string("AdsManager: ShowInter InterReplay refused: ") + c.refusal), 1);
        Frames(2);
        EXPECT_FALSE(sdk.currentAd());
    } else {
        EXPECT_TRUE(answers.values.empty());
        UntilAnswered(answers);
        EXPECT_EQ(answers.values, std::vector{1});
        // After an earlier interstitial this was InterStageEnd, so the check also shows that the
        // newer placement replaced it.
        EXPECT_EQ(AdsManager::LastInterPlacement(), "InterReplay");
    }
}

// An ad of `kind` shown to its end, then `seconds` of game time.
std::function<void(AdsPacingTest&, AdsManager&)> After(AdsKind kind, double seconds) {
    // Captures by value, since the table keeps the function long after this call has returned.
    return [kind, seconds](AdsPacingTest& test, AdsManager& manager) {
        // Without this wait the start timer would refuse the interstitial that ShowOne asks for,
        // and its own assertion would fail.
        test.PastStart();
        test.ShowOne(manager, kind);
        test.Wait(seconds);
    };
}

std::function<void(AdsPacingTest&, AdsManager&)> StartLevel(float level) {
    // The start level is compared with the request's stage number: with level 3, stage 2 is
    // refused and stage 3 is shown. Waiting past the start timer leaves the level as the one
    // reason to refuse.
    return [level](AdsPacingTest& test, AdsManager& manager) {
        manager.InterstitialStartLevel = level;
        test.PastStart();
    };
}

// The waits of 15 s have one more frame added: 15 * 60 + 1 = 901 frames, just past the timer, so
// rounding at the exact limit cannot decide the case. BeforeTheStartTimer asks after the half
// second that StartManager takes.
INSTANTIATE_TEST_SUITE_P(
    Timers, AdsPacingTest,
    ::testing::Values(
        PacingCase{"BeforeTheStartTimer", [](AdsPacingTest&, AdsManager&) {}, 1,
                   "too soon after start"},
        PacingCase{"PastTheStartTimer", [](AdsPacingTest& test, AdsManager&) { test.PastStart(); },
                   1, nullptr},
        PacingCase{"TenSecondsAfterAnInterstitial", After(AdsKind::Interstitial, 10.0), 1,
                   "too soon after the last interstitial"},
        PacingCase{"FifteenSecondsAfterAnInterstitial",
                   After(AdsKind::Interstitial, 15.0 + 1.0 / 60.0), 1, nullptr},
        PacingCase{"FiveSecondsAfterARewardedAd", After(AdsKind::Rewarded, 5.0), 1,
                   "too soon after the last rewarded ad"},
        PacingCase{"FifteenSecondsAfterARewardedAd", After(AdsKind::Rewarded, 15.0 + 1.0 / 60.0), 1,
                   nullptr},
        PacingCase{"BelowTheStartLevel", StartLevel(3.0f), 2, "stage 2 is below the start level 3"},
        PacingCase{"AtTheStartLevel", StartLevel(3.0f), 3, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The game is paused while an interstitial is on screen, and gets back the
// time scale it had (here a slow motion), however the ad ends.
struct PauseCase {
    const char* name;
    AdBehaviour behaviour;
    int expected;
    // Whether the time scale is to reach zero at all; an ad that fails to display must not stop
    // the game even for a frame.
    bool pauses;
};

class AdsPauseTest : public AdsManagerTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(AdsPauseTest, TheTimeScaleIsZeroOnlyWhileTheInterstitialIsUp) {
    const PauseCase& c = GetParam();
    AdsManager& manager = StartManager();
    NoPacing(manager);
    // May come after the loads, because Fail lets an ad load and takes effect when it is shown.
    sdk.SetBehaviour(c.behaviour);
    // A value other than 1, so that a manager which simply set the scale back to 1 would fail the
    // test.
    engine.time().timeScale = 0.5f;
    adstest::Answers answers;
    manager.ShowInter(AdsType::InterExitStage, 1, answers.Callback());
    int pausedFrames = 0;
    // Negative means that no paused frame has been seen yet. The first one only stores its game
    // time; each later one must read the same value.
    double gameTimeWhilePaused = -1.0;
    // At most 300 frames, which is five seconds, ending with the frame that brings the answer.
    for (int frame = 0; frame < 300 && answers.values.empty(); ++frame) {
        Frames(1);
        if (engine.time().timeScale == 0.0f) {
            EXPECT_TRUE(AdsManager::IsPlayingInterstitialVideo());
            if (gameTimeWhilePaused >= 0.0) {
                EXPECT_EQ(engine.time().time, gameTimeWhilePaused);
            }
            gameTimeWhilePaused = engine.time().time;
            ++pausedFrames;
        } else {
            // Every frame must be either fully paused or at the old scale, including the one in
            // which the ad ends.
            EXPECT_EQ(engine.time().timeScale, 0.5f);
        }
    }
    EXPECT_EQ(answers.values, std::vector{c.expected});
    EXPECT_EQ(pausedFrames > 0, c.pauses);
    EXPECT_EQ(engine.time().timeScale, 0.5f);
    EXPECT_FALSE(AdsManager::IsPlayingInterstitialVideo());
}

INSTANTIATE_TEST_SUITE_P(Behaviours, AdsPauseTest,
                         ::testing::Values(PauseCase{"Closed", AdBehaviour::Fill, 1, true},
                                           PauseCase{"DisplayFailed", AdBehaviour::Fail, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, RemovingTheManagerDuringAnInterstitialGivesTheTimeScaleBack) {
    AdsManager& manager = StartManager();
    NoPacing(manager);
    // A null callback is allowed: the caller then just does not hear how the ad ended.
    manager.ShowInter(AdsType::InterClearNext, 1, nullptr);
    Frames(2);
    ASSERT_EQ(engine.time().timeScale, 0.0f);
    // No frame runs after this, so the manager has to restore the scale while it is being
    // destroyed. The reference to it must not be used from here on.
    scene().DestroyImmediate(manager.gameObject());
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

TEST_F(AdsManagerTest, ASecondManagerRemovesItself) {
    AdsManager& first = StartManager();
    engine::GameObject& second = scene().CreateObject("AdsManager (2)");
    second.AddComponent<AdsManager>();
    // One frame is enough for the newcomer to go; the instance must still be the first manager,
    // not the latest.
    Frames(1);
    EXPECT_EQ(AdsManager::Instance(), &first);
    EXPECT_EQ(scene().FindObjectsOfType<AdsManager>().size(), 1u);
}

TEST_F(AdsManagerTest, OnlyTheStartUpManagerAnswersAndItOutlivesSceneChangesAndQuit) {
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    // Asking for the instance must not create one, unlike a singleton made on first use, so the
    // scene is searched after the call.
    EXPECT_TRUE(scene().FindObjectsOfType<AdsManager>().empty()) << "never made on demand";
    AdsManager& manager = StartManager();
    EXPECT_TRUE(manager.gameObject().survivesSceneChange());
    engine.Quit();
    EXPECT_EQ(AdsManager::Instance(), &manager);
}

// Remove-ads and the bundle each switch interstitials and the banner off;
// rewarded ads stay.
struct PurchaseCase {
    const char* name;
    std::function<void(UserDataManager&)> buy;
};

class AdsNoAdsTest : public AdsManagerTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(AdsNoAdsTest, APurchaseSuppressesInterstitialsAndTheBanner) {
    AdsManager& manager = StartManager();
    NoPacing(manager);
    // The banner has to be up before the purchase, or its absence afterwards would prove nothing.
    ASSERT_TRUE(sdk.bannerOnScreen());
    ASSERT_TRUE(AdsManager::IsBannerVisible());
    ASSERT_FALSE(AdsManager::NoAds());

    // No frame runs between the purchase and the checks, so the manager must take the banner down
    // within the purchase call.
    GetParam().buy(*UserDataManager::instance());
    EXPECT_TRUE(AdsManager::NoAds());
    EXPECT_FALSE(sdk.bannerOnScreen());
    EXPECT_FALSE(AdsManager::IsBannerVisible());

    adstest::Answers inter;
    // Stage 10 with the timers cleared and an ad loaded: the purchase is the one reason left, and
    // the log line confirms it.
    manager.ShowInter(AdsType::InterStageEnd, 10, inter.Callback());
    EXPECT_EQ(inter.values, std::vector{0});
    EXPECT_EQ(CountLogged("ShowInter InterStageEnd refused: no ads"), 1);

    EXPECT_EQ(RewardAnswers(manager, AdsType::RvCharacterGet), std::vector{1});

    // Asked for explicitly (the debug switch), the banner shows all the same.
    manager.ShowBannerAd();
    Seconds(1.0);
    EXPECT_TRUE(sdk.bannerOnScreen());
    EXPECT_TRUE(AdsManager::IsBannerVisible());
    manager.HIdeBannerAd();
    EXPECT_FALSE(sdk.bannerOnScreen());
}

TEST_P(AdsNoAdsTest, AnOwnedPurchaseLoadsNoInterstitialAndNoBanner) {
    // Bought before the manager exists, so it is the state read at start-up that counts here, not
    // a reaction to a purchase.
    GetParam().buy(*UserDataManager::instance());
    StartManager();
    Seconds(1.0);
    EXPECT_TRUE(AdsManager::NoAds());
    EXPECT_FALSE(sdk.IsReady(settings.GetString("ads_unit_interstitial")));
    // The control for the line above: the kit is running and loads do go out, so the missing
    // interstitial is due to the purchase.
    EXPECT_TRUE(sdk.IsReady(settings.GetString("ads_unit_rewarded")));
    EXPECT_FALSE(sdk.bannerOnScreen());
    EXPECT_FALSE(AdsManager::IsBannerVisible());
    EXPECT_EQ(recorded.CountPublisher("interstitial load"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, AdsNoAdsTest,
    ::testing::Values(
        PurchaseCase{"RemoveAds", [](UserDataManager& user) { user.SetBuyRemoveAds(1); }},
        PurchaseCase{"AllBundle", [](UserDataManager& user) { user.SetBuyAllBundle(1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, TheBannerSwitchHidesAndShowsIt) {
    AdsManager& manager = StartManager();
    manager.HIdeBannerAd();
    EXPECT_FALSE(sdk.bannerOnScreen());
    EXPECT_FALSE(AdsManager::IsBannerVisible());
    manager.ShowBannerAd();
    // Showing a banner that is already up must change nothing.
    manager.ShowBannerAd();
    EXPECT_TRUE(sdk.bannerOnScreen());
    EXPECT_TRUE(AdsManager::IsBannerVisible());
}

TEST_F(AdsManagerTest, WithNoFillTheKitReportsOnceAndLoadsAreRetriedLessAndLessOften) {
    sdk.SetBehaviour(AdBehaviour::NoFill);
    int reports = 0;
    // A second subscriber beside the manager's own: the kit must report once to each, even though
    // no ad can be had.
    sdk.OnSdkInitialized([&] { ++reports; });
    AdsManager& manager = StartManager();
    // Counted from the first failure, the retries fail about 2, 6, 14 and 30 s later. The wait
    // after that must reach past the minute, or there would be a sixth event.
    Seconds(60.0);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(CountLogged("ads stand-in: SDK initialised"), 1);
    EXPECT_EQ(CountLogged("AdsManager: ads kit initialised"), 1);
    // Failures after waits of 2, 4, 8 and 16 s: five in the first minute,
    // where asking again at once would have made hundreds.
    const engine::AnalyticsEvent rewardedFailed{
        "publisher",
        "rewarded load failed",
        {{"placement", "no_placement"}, {"network", "unknown"}}};
    const engine::AnalyticsEvent interstitialFailed{
        "publisher", "interstitial load failed", {{"placement", ""}, {"network", "unknown"}}};
    EXPECT_EQ(recorded.Of("publisher", "rewarded load failed"), std::vector(5, rewardedFailed));
    EXPECT_EQ(recorded.Of("publisher", "interstitial load failed"),
              std::vector(5, interstitialFailed));

    adstest::Answers refused;
    manager.ShowReward(AdsType::RvSkipStage, refused.Callback());
    EXPECT_EQ(refused.values, std::vector{0});

    sdk.SetBehaviour(AdBehaviour::Fill);
    // No wait between retries exceeds MAX_RETRY_SECONDS, so one must fall due in this time
    // whichever wait is running. The extra second covers the load itself.
    Seconds(AdsManager::MAX_RETRY_SECONDS + 1.0);
    // Once an ad is loaded the retries stop: a single load is reported until that ad is used.
    EXPECT_EQ(recorded.CountPublisher("rewarded load"), 1);
    EXPECT_EQ(RewardAnswers(manager, AdsType::RvSkipStage), std::vector{1});
}

TEST_F(AdsManagerTest, TheKitIsStartedWithTheBuildsKey) {
    StartManager();
    EXPECT_EQ(sdk.settings().sdkKey, settings.GetString("ads_app_key"));
    // Two empty strings would be equal too, so the length shows that a key was really read.
    EXPECT_EQ(sdk.settings().sdkKey.size(), 86u);
}

TEST_F(AdsManagerTest, QuittingSendsTheGameEndedEvent) {
    StartManager();
    engine.Quit();
    EXPECT_EQ(recorded.CountPublisher("game ended"), 1);
}

TEST_F(AdsManagerTest, WithoutAKitEveryRequestIsRefused) {
    // Taken away before the manager starts. The fixture's kit still runs as a system, but it can
    // no longer be found through the service.
    engine::Service<engine::AdsSdk>::Provide(nullptr);
    AdsManager& manager = StartManager();
    NoPacing(manager);
    adstest::Answers inter;
    adstest::Answers reward;
    manager.ShowInter(AdsType::InterClearNext, 1, inter.Callback());
    manager.ShowReward(AdsType::RvSkipStage, reward.Callback());
    manager.ShowBannerAd();
    EXPECT_EQ(inter.values, std::vector{0});
    EXPECT_EQ(reward.values, std::vector{0});
    EXPECT_FALSE(AdsManager::IsBannerVisible());
    // One line for each full-screen request. The banner call is merely ignored and adds no refusal
    // of this kind.
    EXPECT_EQ(CountLogged("refused: no ads kit"), 2);
}

}  // namespace
