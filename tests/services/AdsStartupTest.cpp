// The ads manager in a real start-up of the game, headless, from the shipped
// assets: the saved purchase flags reach it when the progress loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/StartupRun.h"
#include "data/user/UserDataManager.h"
#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/services/AdsSdk.h"
#include "services/AdsManager.h"

namespace {

using AdsStartupTest = coretest::StartupRunTest;

// Starts the game through the fixture, runs some frames, then reads the banner state from the ads
// kit and counts the loads recorded for the publisher. The second test buys ad removal in one run
// and starts another over the same saved progress, so the manager has to pick the flag up while
// loading.
TEST_F(AdsStartupTest, AFirstRunShowsTheBannerAndLoadsBothAds) {
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, 60);
    const engine::AdsSdk* sdk = engine::Service<engine::AdsSdk>::Get();
    ASSERT_NE(sdk, nullptr);
    EXPECT_FALSE(AdsManager::NoAds());
    EXPECT_TRUE(sdk->bannerOnScreen());
    EXPECT_EQ(CountRecorded("publisher", "interstitial load"), 1);
    EXPECT_EQ(CountRecorded("publisher", "rewarded load"), 1);
}

TEST_F(AdsStartupTest, ASavedRemoveAdsPurchaseKeepsInterstitialsAndTheBannerAway) {
    {
        // The inner block destroys this run before the next one starts, so the two never overlap.
        auto first = Start();
        ASSERT_TRUE(first);
        Frames(*first, 10);
        UserDataManager::instance()->SetBuyRemoveAds(1);
    }
    // The recording spans both runs. Counting from this index leaves out loads made before the
    // purchase.
    const size_t firstRun = Recorded().size();
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, 60);
    const engine::AdsSdk* sdk = engine::Service<engine::AdsSdk>::Get();
    ASSERT_NE(sdk, nullptr);
    EXPECT_TRUE(AdsManager::NoAds());
    EXPECT_FALSE(sdk->bannerOnScreen());
    EXPECT_EQ(CountRecorded("publisher", "interstitial load", firstRun), 0);
    // The purchase does not cover rewarded ads, so one still loads.
    EXPECT_EQ(CountRecorded("publisher", "rewarded load", firstRun), 1);
}

}  // namespace
