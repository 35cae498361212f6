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

TEST_F(AdsStartupTest, AFirstRunShowsTheBannerAndLoadsBothAds) {
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, 60);
    const engine::AdsSdk* sdk = engine::Service<engine::AdsSdk>::Get();
    ASSERT_NE(sdk, nullptr);
    EXPECT_FALSE(AdsManager::NoAds());
    EXPECT_TRUE(sdk->bannerOnScreen());
    EXPECT_TRUE(m_capture.Contains("ad interstitial load placement"));
    EXPECT_TRUE(m_capture.Contains("ad rewarded load placement"));
}

TEST_F(AdsStartupTest, ASavedRemoveAdsPurchaseKeepsInterstitialsAndTheBannerAway) {
    {
        auto first = Start();
        ASSERT_TRUE(first);
        Frames(*first, 10);
        UserDataManager::instance()->SetBuyRemoveAds(1);
    }
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, 60);
    const engine::AdsSdk* sdk = engine::Service<engine::AdsSdk>::Get();
    ASSERT_NE(sdk, nullptr);
    EXPECT_TRUE(AdsManager::NoAds());
    EXPECT_FALSE(sdk->bannerOnScreen());
    EXPECT_FALSE(m_capture.Contains("ad interstitial load placement"));
    EXPECT_TRUE(m_capture.Contains("ad rewarded load placement"));
}

}  // namespace
