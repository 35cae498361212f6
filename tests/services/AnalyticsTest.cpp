// The analytics wrapper's own behaviour: what starting each kit hands it,
// the consent answers, the social kit's pause, and the prize event.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "game/BuildSwitches.h"
#include "game/LaunchOptions.h"
#include "services/Analytics.h"

namespace {

using Vantoro::Analytics;

// Drives the analytics wrapper against recording kits and compares the events left in the list, in
// order and with their parameters. Build switches and launch options are provided as scoped
// services, so a test can choose the kind of run before it calls the wrapper. The wrapper is a
// singleton that outlives a single call, which is why some tests call it twice to tell work done
// once from work done each time.
class Switches final : public BuildSwitches {
public:
    explicit Switches(bool china) : m_china(china) {}
    bool IsChina() const override { return m_china; }

private:
    bool m_china;
};

using AnalyticsTest = adstest::AdsTest;

// Each case runs the same call under another pair of switches and checks both the order of the
// events and their log levels. In the debug case the attribution start still says "info" and only
// the companion's event says "verbose".
TEST_F(AnalyticsTest,
       AttributionStartsWithItsCompanionButInAChinaBuildAndIsVerboseOnlyInDebugRuns) {
    struct Case {
        const char* name;
        bool china;
        bool debug;
        std::vector<std::string> started;
        // Null means that no companion event is expected, so its level is not looked at.
        const char* companionLevel;
    };
    const Case cases[] = {
        {"a normal run", false, false, {"start", "purchase verification start"}, "info"},
        {"a debug run", false, true, {"start", "purchase verification start"}, "verbose"},
        {"a China build", true, false, {"start"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case: its constructor empties the list, so the first event is the
        // attribution start and nothing carries over from the case before.
        analyticstest::AnalyticsKits kits;
        const Switches switches(c.china);
        // The switches and options must be in place before the wrapper is called, and they are
        // declared before their services so that they outlive them.
        engine::ScopedService<const BuildSwitches> switchesService(switches);
        app::LaunchOptions options;
        options.debug = c.debug;
        engine::ScopedService<const app::LaunchOptions> optionsService(options);

        Analytics::instance()->InitAttribution();
        std::vector<std::string> started;
        for (const engine::AnalyticsEvent& e : kits.recorded.events) started.push_back(e.event);
        EXPECT_EQ(started, c.started);
        const nlohmann::json& first = kits.recorded.events.front().parameters;
        EXPECT_EQ(first["environment"], "production");
        EXPECT_EQ(first["log_level"], "info");
        EXPECT_EQ(first["send_in_background"], true);
        // The event carries the token's length, not its text, so the test compares it with the
        // length of the configured setting.
        EXPECT_EQ(first["app_token_length"], settings.GetString("attribution_token").size());
        if (c.companionLevel) {
            EXPECT_EQ(kits.recorded.events.back().parameters["log_level"], c.companionLevel);
        }
    }
}

class AnalyticsConsentTest : public adstest::AdsTest,
                             public ::testing::WithParamInterface<engine::TrackingConsent> {};

// Whatever the player answers, the game-analytics kit is started, once.
TEST_P(AnalyticsConsentTest, EveryAnswerStartsTheGameAnalyticsKit) {
    // A kit of its own is needed because the one in AnalyticsKits is already initialised, and the
    // test has to see the change from not started to started.
    engine::GameAnalyticsKit kit;
    engine::ScopedService<engine::GameAnalyticsKit> kitService(kit);
    // Called for its effect alone, once the kit is provided. The check after it shows that
    // creating the wrapper does not start the kit before an answer arrives.
    Analytics::instance();
    EXPECT_FALSE(kit.initialized());
    // The same answer is given twice: the second must leave the count of "initialize" at 1.
    kit.AnswerTrackingConsent(GetParam());
    kit.AnswerTrackingConsent(GetParam());
    EXPECT_TRUE(kit.initialized());
    EXPECT_EQ(recorded.Count("game-analytics", "initialize"), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, AnalyticsConsentTest,
                         ::testing::Values(engine::TrackingConsent::NotDetermined,
                                           engine::TrackingConsent::Restricted,
                                           engine::TrackingConsent::Denied,
                                           engine::TrackingConsent::Authorized));

TEST_F(AnalyticsTest, TheSocialKitIsActivatedEachStartAndItsHidingPausesTheGame) {
    Analytics* wrapper = Analytics::instance();
    wrapper->InitSocialSdk();
    EXPECT_EQ(recorded.Count("social", "initialize"), 1);
    EXPECT_EQ(recorded.Count("social", "activate app"), 1);
    wrapper->InitSocialSdk();
    EXPECT_EQ(recorded.Count("social", "initialize"), 1) << "initialised once";
    EXPECT_EQ(recorded.Count("social", "activate app"), 2);

    // Hiding the game sets the time scale to 0, which stops scaled time, and showing it again
    // brings the scale back to 1.
    analytics.social.SetGameShown(false);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    analytics.social.SetGameShown(true);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(AnalyticsTest, TheFilterIsSetToP3AndLogged) {
    Analytics::instance()->SetupOrvaneAnalyticFilter();
    EXPECT_EQ(analytics.publisher.eventWhitelistPriority(), "P3");
    // The logged text joins the value to the message without a space, so it has to be matched
    // exactly like this.
    EXPECT_TRUE(capture.Contains("Priority setP3"));
    EXPECT_EQ(recorded.CountPublisher("event whitelist priority"), 1);
}

TEST_F(AnalyticsTest, AClaimedPrizeIsAnItemCollectedWithItsReward) {
    const struct {
        const char* name;
        AnalyticsReward reward;
        // The whole reward object, with both lists present even when one is empty. The empty one
        // is written as json::array() because bare braces would not make an array.
        nlohmann::json expected;
    } cases[] = {
        {"coins",
         AnalyticsReward::Currency("coins", "coins", 500),
         {{"items", nlohmann::json::array()},
          {"currencies", {{{"name", "coins"}, {"type", "coins"}, {"amount", 500}}}}}},
        {"a punch",
         AnalyticsReward::Item("punch_7", "punch", 1),
         {{"items", {{{"name", "punch_7"}, {"type", "punch"}, {"amount", 1}}}},
          {"currencies", nlohmann::json::array()}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, since the comparison below is with a list of exactly one event:
        // 500 coins must give one currency entry and no items, and nothing else.
        recorded.events.clear();
        Analytics::instance()->ItemCollected(c.reward);
        const engine::AnalyticsEvent expected{
            "publisher", "item collected", {{"reward", c.expected}}};
        EXPECT_EQ(recorded.events, std::vector{expected});
    }
}

}  // namespace
