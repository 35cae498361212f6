// The ads stand-in on its own: when its events come, in what order under
// each behaviour, how long an ad stays up, and the banner.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdsFixture.h"

namespace {

using engine::AdBehaviour;
using engine::AdEventType;
using engine::AdFormat;

const std::string UNIT = "0123456789abcdef";
// A second unit, for the test that has two ads loaded at the same time.
const std::string OTHER_UNIT = "00112233aabbccdd";
const std::string BANNER = "fedcba9876543210";

class AdsSdkTest : public adstest::AdsTest {
protected:
    AdsSdkTest() {
        sdk.OnAdEvent([this](const engine::AdEvent& event) { events.push_back(event); });
    }

    // Needed before a Load that is meant to succeed, since one made earlier is answered with
    // LoadFailed.
    void UntilInitialised() {
        while (!sdk.initialized()) Frames(1);
    }

    // Reduces the events to their types, so that a whole sequence, order included, can be compared
    // in one line.
    std::vector<AdEventType> Types() const {
        std::vector<AdEventType> types;
        for (const auto& event : events) types.push_back(event.type);
        return types;
    }

    std::vector<engine::AdEvent> events;
};

// Names are matched exactly, in lower case; anything else gives no value instead of a default
// behaviour.
TEST_F(AdsSdkTest, BehaviourNamesParse) {
    EXPECT_EQ(engine::ParseAdBehaviour("fill"), AdBehaviour::Fill);
    EXPECT_EQ(engine::ParseAdBehaviour("nofill"), AdBehaviour::NoFill);
    EXPECT_EQ(engine::ParseAdBehaviour("fail"), AdBehaviour::Fail);
    EXPECT_EQ(engine::ParseAdBehaviour("skip"), AdBehaviour::Skip);
    EXPECT_EQ(engine::ParseAdBehaviour("Fill"), std::nullopt);
    EXPECT_EQ(engine::ParseAdBehaviour(""), std::nullopt);
}

TEST_F(AdsSdkTest, TheInitialisedReportComesOnceToEarlyAndLateSubscribers) {
    // NoFill concerns ads, not the kit: initialisation must be reported all the same.
    sdk.SetBehaviour(AdBehaviour::NoFill);
    int early = 0;
    int late = 0;
    sdk.OnSdkInitialized([&] { ++early; });
    // One frame is too early and one more second is enough, so initialising takes time but not
    // much.
    Frames(1);
    EXPECT_FALSE(sdk.initialized());
    Seconds(1.0);
    EXPECT_TRUE(sdk.initialized());
    sdk.OnSdkInitialized([&] { ++late; });
    EXPECT_EQ(late, 0);  // not inside the call
    // The late subscriber gets its report in a later frame, and the early one must not hear a
    // second report because of it.
    Seconds(5.0);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(CountLogged("ads stand-in: SDK initialised"), 1);
}

TEST_F(AdsSdkTest, ALoadAnswersAFewFramesLaterAndNeverInsideTheCall) {
    UntilInitialised();
    sdk.Load(AdFormat::Rewarded, UNIT);
    sdk.Load(AdFormat::Rewarded, UNIT);  // already loading: no second answer
    EXPECT_TRUE(events.empty());
    // Stops one frame short of the answer; the single frame after it must bring the event and make
    // the unit ready together.
    Frames(static_cast<int>(engine::AdsSdk::LOAD_FRAMES) - 1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sdk.IsReady(UNIT));
    Frames(1);
    ASSERT_EQ(Types(), std::vector{AdEventType::Loaded});
    EXPECT_EQ(events[0].adUnitId, UNIT);
    EXPECT_EQ(events[0].format, AdFormat::Rewarded);
    EXPECT_EQ(events[0].networkName, engine::AdsSdk::NETWORK_NAME);
    EXPECT_TRUE(sdk.IsReady(UNIT));
    // Time for a second answer, which the repeated Load would cause if it had started a load of
    // its own.
    Frames(10);
    EXPECT_EQ(events.size(), 1u);
}

// The failure arrives as an event in the next frame, with an error text, and not as a return value
// of the call.
TEST_F(AdsSdkTest, ALoadBeforeTheKitIsInitialisedFails) {
    sdk.Load(AdFormat::Interstitial, UNIT);
    Frames(1);
    ASSERT_EQ(Types(), std::vector{AdEventType::LoadFailed});
    EXPECT_FALSE(events[0].error.empty());
    EXPECT_FALSE(sdk.IsReady(UNIT));
}

struct SequenceCase {
    const char* name;
    AdBehaviour behaviour;
    AdFormat format;
    std::vector<AdEventType> expected;  // after Load, Show and the ad's whole time
};

class AdsSdkSequenceTest : public AdsSdkTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(AdsSdkSequenceTest, OneLoadAndOneShowGiveTheseEvents) {
    const SequenceCase& c = GetParam();
    sdk.SetBehaviour(c.behaviour);
    UntilInitialised();
    sdk.Load(c.format, UNIT);
    // Five frames are enough for the load to be answered, be it with Loaded or with LoadFailed.
    Frames(5);
    // Shown without asking whether it is ready: under NoFill nothing is loaded, and that is what
    // brings the DisplayFailed in the table.
    sdk.Show(UNIT, "Placement");
    // One second more than an ad stays up, so that Hidden is surely among the events.
    Seconds(engine::AdsSdk::DEFAULT_DISPLAY_SECONDS + 1.0);
    EXPECT_EQ(Types(), c.expected);
    for (const auto& event : events) {
        EXPECT_EQ(event.format, c.format);
        // Load events come before the placement is known, so they are left out of this check.
        if (event.type != AdEventType::Loaded && event.type != AdEventType::LoadFailed) {
            EXPECT_EQ(event.placement, "Placement");
        }
        if (event.type == AdEventType::RevenuePaid) {
            EXPECT_GT(event.revenue, 0.0);
        }
    }
    EXPECT_FALSE(sdk.currentAd());
    EXPECT_FALSE(sdk.IsReady(UNIT));  // an ad is good for one show
}

using E = AdEventType;
// RewardReceived comes before Hidden, and its absence is all that sets a skipped rewarded ad apart
// from a filled one. Revenue is paid on display, so a skipped ad earns it too. Fail still loads
// and goes wrong at Show.
INSTANTIATE_TEST_SUITE_P(
    Behaviours, AdsSdkSequenceTest,
    ::testing::Values(
        SequenceCase{"FillInterstitial",
                     AdBehaviour::Fill,
                     AdFormat::Interstitial,
                     {E::Loaded, E::Displayed, E::RevenuePaid, E::Hidden}},
        SequenceCase{"FillRewarded",
                     AdBehaviour::Fill,
                     AdFormat::Rewarded,
                     {E::Loaded, E::Displayed, E::RevenuePaid, E::RewardReceived, E::Hidden}},
        SequenceCase{"SkipInterstitial",
                     AdBehaviour::Skip,
                     AdFormat::Interstitial,
                     {E::Loaded, E::Displayed, E::RevenuePaid, E::Hidden}},
        SequenceCase{"SkipRewarded",
                     AdBehaviour::Skip,
                     AdFormat::Rewarded,
                     {E::Loaded, E::Displayed, E::RevenuePaid, E::Hidden}},
        SequenceCase{"FailInterstitial",
                     AdBehaviour::Fail,
                     AdFormat::Interstitial,
                     {E::Loaded, E::DisplayFailed}},
        SequenceCase{
            "FailRewarded", AdBehaviour::Fail, AdFormat::Rewarded, {E::Loaded, E::DisplayFailed}},
        SequenceCase{"NoFillInterstitial",
                     AdBehaviour::NoFill,
                     AdFormat::Interstitial,
                     {E::LoadFailed, E::DisplayFailed}},
        SequenceCase{"NoFillRewarded",
                     AdBehaviour::NoFill,
                     AdFormat::Rewarded,
                     {E::LoadFailed, E::DisplayFailed}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsSdkTest, AShownAdStaysUpForItsRealTimeThenCloses) {
    // Half a second is 30 frames: after 15 of them 0.25 s remain, after 29 the ad is still up, and
    // the 30th closes it.
    sdk.SetDisplaySeconds(0.5);
    UntilInitialised();
    sdk.Load(AdFormat::Interstitial, UNIT);
    Frames(5);
    sdk.Show(UNIT, "Placement");
    ASSERT_TRUE(sdk.currentAd());
    EXPECT_EQ(sdk.currentAd()->format, AdFormat::Interstitial);
    EXPECT_EQ(sdk.currentAd()->placement, "Placement");
    Frames(15);
    ASSERT_TRUE(sdk.currentAd());
    EXPECT_NEAR(sdk.currentAd()->remainingSeconds, 0.25, 1e-6);
    // Real time runs on while the game is paused.
    engine.time().timeScale = 0.0f;
    // The 14 frames run with the time scale at zero. Were the ad to count game time, it would
    // never close, and an interstitial that pauses the game would stay up for good.
    Frames(14);
    EXPECT_TRUE(sdk.currentAd());
    EXPECT_EQ(Types().back(), AdEventType::RevenuePaid);
    Frames(1);
    EXPECT_FALSE(sdk.currentAd());
    EXPECT_EQ(Types().back(), AdEventType::Hidden);
}

TEST_F(AdsSdkTest, ClosingARewardedAdEarlyGrantsNothing) {
    UntilInitialised();
    sdk.Load(AdFormat::Rewarded, UNIT);
    Frames(5);
    sdk.Show(UNIT, "Placement");
    Seconds(1.0);
    sdk.Click();
    sdk.Close();
    Frames(1);
    // No RewardReceived between the click and the close: it is this event, not the display, that
    // earns the reward.
    EXPECT_EQ(Types(),
              (std::vector{E::Loaded, E::Displayed, E::RevenuePaid, E::Clicked, E::Hidden}));
    EXPECT_FALSE(sdk.currentAd());
}

TEST_F(AdsSdkTest, OnlyOneFullScreenAdIsOnScreen) {
    UntilInitialised();
    sdk.Load(AdFormat::Interstitial, UNIT);
    sdk.Load(AdFormat::Rewarded, OTHER_UNIT);
    Frames(5);
    sdk.Show(UNIT, "First");
    // The first ad is still up, so this show fails. The event must name the second unit and
    // placement, or a listener would take it for the end of the first ad.
    sdk.Show(OTHER_UNIT, "Second");
    Frames(1);
    const auto failed = std::find_if(events.begin(), events.end(), [](const auto& event) {
        return event.type == AdEventType::DisplayFailed;
    });
    ASSERT_NE(failed, events.end());
    EXPECT_EQ(failed->adUnitId, OTHER_UNIT);
    EXPECT_EQ(failed->placement, "Second");
    ASSERT_TRUE(sdk.currentAd());
    EXPECT_EQ(sdk.currentAd()->placement, "First");
    EXPECT_TRUE(sdk.IsReady(OTHER_UNIT));  // the refused ad is still there for later
}

// An id already used for an interstitial is refused as a banner: no second load is answered,
// nothing appears, and the loaded interstitial remains ready.
TEST_F(AdsSdkTest, AUnitKeepsTheFormatItWasMadeFor) {
    UntilInitialised();
    sdk.Load(AdFormat::Interstitial, UNIT);
    sdk.CreateBanner(UNIT, engine::BannerPosition::BottomCenter);
    sdk.ShowBanner(UNIT);
    Frames(5);
    EXPECT_EQ(Types(), std::vector{AdEventType::Loaded});
    EXPECT_FALSE(sdk.bannerOnScreen());
    EXPECT_TRUE(sdk.IsReady(UNIT));
}

struct BannerCase {
    const char* name;
    AdBehaviour behaviour;
    // Whether a banner is visible once its load has been answered.
    bool onScreen;
};

class AdsSdkBannerTest : public AdsSdkTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(AdsSdkBannerTest, ABannerIsOnScreenWhileShownAndFilled) {
    sdk.SetBehaviour(GetParam().behaviour);
    UntilInitialised();
    sdk.CreateBanner(BANNER, engine::BannerPosition::BottomCenter);
    sdk.ShowBanner(BANNER);
    EXPECT_FALSE(sdk.bannerOnScreen());  // still loading
    Frames(5);
    ASSERT_EQ(sdk.bannerOnScreen().has_value(), GetParam().onScreen);
    // With NoFill there is no banner to hide or destroy, so the rest does not apply.
    if (!GetParam().onScreen) return;
    EXPECT_EQ(*sdk.bannerOnScreen(), engine::BannerPosition::BottomCenter);
    // A banner reports its load and its revenue but no Displayed, unlike a full-screen ad.
    EXPECT_EQ(Types(), (std::vector{E::Loaded, E::RevenuePaid}));
    sdk.HideBanner(BANNER);
    EXPECT_FALSE(sdk.bannerOnScreen());
    // Hiding keeps the loaded banner, so it is back at once with no frame run. DestroyBanner below
    // removes it from the screen just as directly.
    sdk.ShowBanner(BANNER);
    EXPECT_TRUE(sdk.bannerOnScreen());
    sdk.DestroyBanner(BANNER);
    EXPECT_FALSE(sdk.bannerOnScreen());
}

// Fail and Skip act on full-screen ads and leave banners alone; of the four behaviours NoFill
// alone keeps one off the screen.
INSTANTIATE_TEST_SUITE_P(Behaviours, AdsSdkBannerTest,
                         ::testing::Values(BannerCase{"Fill", AdBehaviour::Fill, true},
                                           BannerCase{"Fail", AdBehaviour::Fail, true},
                                           BannerCase{"Skip", AdBehaviour::Skip, true},
                                           BannerCase{"NoFill", AdBehaviour::NoFill, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
