// The analytics kits' stand-ins behave like the kits: what they refuse or
// drop never reaches the recorder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/AttributionKit.h"
#include "platform/services/GameAnalyticsKit.h"
#include "platform/services/SocialKit.h"

namespace {

// Keeps each event as its service and name joined by a space, in order of arrival, and drops the
// parameters, so the tests compare plain lists.
class Recorded final : public engine::AnalyticsRecorder {
public:
    void Record(engine::AnalyticsEvent event) override {
        names.push_back(event.service + " " + event.event);
    }
    std::vector<std::string> names;
};

class AnalyticsKitsTest : public testing::Test {
protected:
    Recorded recorded;
    // Makes recorded the recorder that the kits find without being given one. Declared after it,
    // so it is taken down first and never refers to a destroyed object.
    engine::ScopedService<engine::AnalyticsRecorder> recorder{recorded};
    engine::log::Capture capture;
};

TEST_F(AnalyticsKitsTest, TheGameAnalyticsKitDropsWhatComesBeforeItIsInitialised) {
    engine::GameAnalyticsKit kit;
    kit.AddProgressionEvent(engine::ProgressionStatus::Start, "1_1");
    kit.AddProgressionEvent(engine::ProgressionStatus::Fail, "1_1");
    EXPECT_TRUE(recorded.names.empty());
    EXPECT_EQ(capture.Lines().size(), 1u) << "one warning, not one a call";
    kit.Initialize();
    // A second call records nothing: the list below has a single initialize.
    kit.Initialize();
    kit.AddProgressionEvent(engine::ProgressionStatus::Complete, "1_1");
    // One progression only, so the two early events were discarded, not held back until the kit
    // was ready.
    EXPECT_EQ(recorded.names, (std::vector<std::string>{"game-analytics initialize",
                                                        "game-analytics progression"}));
}

TEST_F(AnalyticsKitsTest, TheAttributionKitStartsOnceAndOnlyWithAWellFormedToken) {
    struct Case {
        const char* name;
        const char* token;
        bool starts;
    };
    const Case cases[] = {
        {"twelve lower-case letters and digits", "4zdxh8r6y60y", true},
        {"too short", "4zdxh8r6y60", false},
        {"upper case", "4ZDXH8R6Y60Y", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new kit for each row, so the start accepted in the first cannot affect the refusals
        // after it.
        engine::AttributionKit kit;
        engine::AttributionConfig config;
        config.appToken = c.token;
        EXPECT_EQ(kit.Start(config), c.starts);
        EXPECT_EQ(kit.StartPurchaseVerification(config), c.starts);
        EXPECT_EQ(kit.started(), c.starts);
        // Fails in every row for one of two reasons: the kit has already started, or its token is
        // still malformed.
        EXPECT_FALSE(kit.Start(config)) << "never twice";
    }
    // Checked after all rows, so it also proves that the refused tokens recorded nothing.
    EXPECT_EQ(recorded.names, (std::vector<std::string>{
                                  "attribution start", "attribution purchase verification start"}));
}

TEST_F(AnalyticsKitsTest, TheSocialKitReportsActivationOnlyOnceInitialised) {
    engine::SocialKit kit;
    // Dropped, not remembered: only the activation after Init shows up in the final list.
    kit.ActivateApp();
    EXPECT_TRUE(recorded.names.empty());
    int initialised = 0;
    std::vector<bool> shown;
    kit.Init([&] { ++initialised; }, [&](bool isShown) { shown.push_back(isShown); });
    kit.ActivateApp();
    // Reaches the game through the second callback and records no event.
    kit.SetGameShown(false);
    // Nothing is run between the calls and these checks, so the kit must call back before its own
    // methods return.
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(shown, std::vector<bool>{false});
    EXPECT_EQ(recorded.names,
              (std::vector<std::string>{"social initialize", "social activate app"}));
}

}  // namespace
