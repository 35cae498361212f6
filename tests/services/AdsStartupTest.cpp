// The ads manager in a real start-up of the game, headless, from the shipped
// assets: the saved purchase flags reach it when the progress loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/app/GameRun.h"
#include "data/user/UserDataManager.h"
#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/services/AdsSdk.h"
#include "services/AdsManager.h"

namespace {

class AdsStartupTest : public ::testing::Test {
protected:
    AdsStartupTest()
        : m_saveDir(
              std::filesystem::temp_directory_path() /
              ("glimrath-ads-startup-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        std::filesystem::remove_all(m_saveDir);
    }
    ~AdsStartupTest() override { std::filesystem::remove_all(m_saveDir); }

    // A run of the start-up scene with the ads manager beside it.
    std::unique_ptr<app::GameRun> Start() {
        app::LaunchOptions options;
        options.headless = true;
        options.dataDir = std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets";
        options.saveDir = m_saveDir;
        auto run = app::GameRun::Open(options);
        EXPECT_TRUE(run) << (run ? "" : run.error().message);
        if (!run) return nullptr;
        EXPECT_TRUE(run.value()->Start("Prefab/Startup"));
        run.value()->engine().scene().CreateObject("AdsManager").AddComponent<AdsManager>();
        return std::move(run.value());
    }
    static void Frames(app::GameRun& run, int n) {
        for (int i = 0; i < n; ++i) run.engine().RunFrame();
    }

    std::filesystem::path m_saveDir;
    engine::log::Capture m_capture;
};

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
