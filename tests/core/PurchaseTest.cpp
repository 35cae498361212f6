// Purchases through the whole game: the shop's buttons, the store stand-in
// answering as scripted, and what each outcome grants across restarts on
// one save folder. No outcome may grant twice, whatever the store delivers
// again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/StartupRun.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "platform/app/Service.h"
#include "platform/services/PurchaseLedger.h"
#include "platform/services/Toast.h"
#include "services/AdsManager.h"
#include "services/InAppManager.h"
#include "ui/UIManager.h"
#include "ui/shop/UIShopPopup.h"

namespace {

namespace fs = std::filesystem;

// Frames enough for the store to answer a purchase and the grant to land.
constexpr int ANSWER_FRAMES = 90;

struct Progress {
    int gold = 0;
    int bundle = 0;
    int removeAds = 0;
    size_t characters = 0;
};

class PurchaseTest : public coretest::StartupRunTest {
protected:
    static bool WaitFor(app::GameRun& run, const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) run.engine().RunFrame();
        return done();
    }
    // A run with the store connected.
    std::unique_ptr<app::GameRun> StartConnected() {
        auto run = Start();
        if (!run) return nullptr;
        EXPECT_TRUE(WaitFor(
            *run, [] { return InAppManager::instance()->IsInitialized(); }, 300));
        Frames(*run, 2);
        return run;
    }
    static UIShopPopup& Shop() {
        return *UIManager::instance()->UiShopPopup()->GetComponent<UIShopPopup>();
    }
    static Progress Now() {
        const UserDataManager* user = UserDataManager::instance();
        return {user->Gold(), user->BuyAllBundle(), user->BuyRemoveAds(), user->ChList().size()};
    }
    std::vector<engine::Transaction> Ledger() const {
        return engine::PurchaseLedger(m_saveDir).transactions();
    }
};

struct Outcome {
    const char* answer;
    // Gold the bundle's purchase has granted after the purchase's run and
    // after the next start; whether it is owned then.
    int goldAfterBuy;
    int ownedAfterBuy;
    int goldAfterRestart;
    int ownedAfterRestart;
    const char* toast;
};

TEST_F(PurchaseTest, EachOutcomeOfABundlePurchaseGrantsOnceAtMost) {
    const int BUNDLE = InAppManager::BUNDLE_GOLD;
    const Outcome outcomes[] = {
        {"approve", BUNDLE, 1, BUNDLE, 1, "Purchase Success!"},
        {"cancel", 0, 0, 0, 0, "Purchase Failed!"},
        {"fail", 0, 0, 0, 0, "Purchase Failed!"},
        // The payment goes through while the game is closed.
        {"pending", 0, 0, BUNDLE, 1, "Purchase Pending"},
    };
    for (const Outcome& outcome : outcomes) {
        SCOPED_TRACE(outcome.answer);
        fs::remove_all(m_saveDir);
        m_options.store = outcome.answer;
        int startGold = 0;
        {
            auto run = StartConnected();
            ASSERT_TRUE(run);
            startGold = Now().gold;
            Shop().AllBundleBuy_OnClick();
            Frames(*run, ANSWER_FRAMES);
            EXPECT_EQ(Now().gold - startGold, outcome.goldAfterBuy);
            EXPECT_EQ(Now().bundle, outcome.ownedAfterBuy);
            EXPECT_EQ(engine::Service<engine::Toast>::Get()->current(), outcome.toast);
            EXPECT_FALSE(InAppManager::instance()->IsPurchasing());
        }
        for (int restart = 1; restart <= 2; ++restart) {
            SCOPED_TRACE("restart " + std::to_string(restart));
            auto run = StartConnected();
            ASSERT_TRUE(run);
            Frames(*run, ANSWER_FRAMES);
            const Progress now = Now();
            EXPECT_EQ(now.gold - startGold, outcome.goldAfterRestart);
            EXPECT_EQ(now.bundle, outcome.ownedAfterRestart);
            if (now.bundle == 1) {
                EXPECT_EQ(now.characters, TableManager::instance()->ChInfoList().size());
                EXPECT_TRUE(AdsManager::NoAds());
            }
        }
        for (const engine::Transaction& transaction : Ledger()) {
            EXPECT_EQ(transaction.state, engine::TransactionState::Purchased);
            EXPECT_TRUE(transaction.acknowledged);
        }
    }
}

TEST_F(PurchaseTest, ATestItemIsGrantedOncePerPaymentEvenWhenTheStoreDeliversItAgain) {
    m_options.debug = true;
    int startGold = 0;
    {
        auto run = StartConnected();
        ASSERT_TRUE(run);
        startGold = Now().gold;
        for (int purchase = 1; purchase <= 2; ++purchase) {
            Shop().TestItemBuy_OnClick();
            Frames(*run, ANSWER_FRAMES);
            EXPECT_EQ(Now().gold - startGold, purchase);
        }
    }
    const std::vector<engine::Transaction> delivered = Ledger();
    ASSERT_EQ(delivered.size(), 2u);
    for (const auto& transaction : delivered)
        EXPECT_EQ(transaction.state, engine::TransactionState::Consumed);

    // A run killed after the grants were saved but before the store heard
    // they were delivered: its ledger still has them to deliver.
    {
        std::ofstream ledger(m_saveDir / engine::PurchaseLedger::FILE_NAME, std::ios::trunc);
        ledger << R"({"next": 3, "transactions": [
            {"id": "TX.1", "product": "test_item_aos", "state": "purchased", "acknowledged": false},
            {"id": "TX.2", "product": "test_item_aos", "state": "purchased", "acknowledged": false}]})";
    }
    auto run = StartConnected();
    ASSERT_TRUE(run);
    Frames(*run, ANSWER_FRAMES);
    EXPECT_EQ(Now().gold - startGold, 2) << "delivered again, granted again";
    for (const auto& transaction : Ledger())
        EXPECT_EQ(transaction.state, engine::TransactionState::Consumed);
}

TEST_F(PurchaseTest, ALostSaveGetsTheBundleBackFromTheStoreOnceWithItsGold) {
    {
        auto run = StartConnected();
        ASSERT_TRUE(run);
        Shop().AllBundleBuy_OnClick();
        Frames(*run, ANSWER_FRAMES);
        ASSERT_EQ(Now().bundle, 1);
    }
    // The game's save is gone; the store still knows the purchase.
    fs::remove(m_saveDir / "glimrath.db");
    int restoredGold = 0;
    {
        auto run = StartConnected();
        ASSERT_TRUE(run);
        Frames(*run, ANSWER_FRAMES);
        EXPECT_EQ(Now().bundle, 1);
        restoredGold = Now().gold;
        EXPECT_GE(restoredGold, InAppManager::BUNDLE_GOLD);
        // The player's own restore delivers it again: nothing more.
        int answered = -1;
        InAppManager::instance()->RestorePurchases([&](int result) { answered = result; });
        Frames(*run, ANSWER_FRAMES);
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(Now().gold, restoredGold);
        EXPECT_EQ(engine::Service<engine::Toast>::Get()->current(), "Restore Success!");
    }
    auto run = StartConnected();
    ASSERT_TRUE(run);
    Frames(*run, ANSWER_FRAMES);
    EXPECT_EQ(Now().gold, restoredGold);
}

TEST_F(PurchaseTest, RemoveAdsTakesTheBannerAndInterstitialsButNotRewardedAds) {
    auto run = StartConnected();
    ASSERT_TRUE(run);
    ASSERT_TRUE(WaitFor(
        *run, [] { return AdsManager::IsBannerVisible(); }, 600));
    Shop().RemoveAdsBuy_OnClick();
    Frames(*run, ANSWER_FRAMES);
    EXPECT_EQ(Now().removeAds, 1);
    EXPECT_EQ(Now().bundle, 0);
    EXPECT_TRUE(AdsManager::NoAds());
    EXPECT_FALSE(AdsManager::IsBannerVisible());
    AdsManager* ads = AdsManager::Instance();
    int inter = -1;
    ads->ShowInter(AdsType::InterStageEnd, 100, [&](int result) { inter = result; });
    EXPECT_EQ(inter, 0);
    int reward = -1;
    ads->ShowReward(AdsType::RvSkipStage, [&](int result) { reward = result; });
    EXPECT_TRUE(WaitFor(
        *run, [&] { return reward != -1; }, 600));
    EXPECT_EQ(reward, 1);
    // The banner stays away after a restart too.
    run.reset();
    run = StartConnected();
    ASSERT_TRUE(run);
    Frames(*run, 300);
    EXPECT_FALSE(AdsManager::IsBannerVisible());
}

}  // namespace
