// Purchases through the whole game: the shop's buttons, the store stand-in
// answering as scripted, and what each outcome grants across restarts on
// one save folder. No outcome may grant twice, whatever the store delivers
// again.

#include <gtest/gtest.h>

#include <algorithm>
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
#include "platform/crypto/Base64.h"
#include "platform/crypto/Ed25519.h"
#include "platform/services/PurchaseLedger.h"
#include "platform/services/StoreReceipt.h"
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

// Each test starts the whole game one or more times on the same save folder, buys through the
// shop's handlers, runs frames until the store has answered, and then compares the player's
// progress with the store's ledger. A run has to end before the next one starts or its files are
// changed from outside, which is why many runs sit in blocks of their own.
class PurchaseTest : public coretest::StartupRunTest {
protected:
    // Asks before each frame and once more after the last, so a condition that already holds costs
    // no frame and one met by the final frame still counts.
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
        // Opens the ledger anew on each call, so the answer comes from the save folder and not
        // from the running game's memory, and it works with no run alive.
        return engine::PurchaseLedger(m_saveDir).transactions();
    }
    // The stand-in's own signing key, from its listing.
    static std::string StoreSigningKey() {
        const auto catalogue = engine::LoadStoreCatalogue(
            fs::path(GLIMRATH_SOURCE_DIR) / "assets/settings/store.json", "English");
        EXPECT_TRUE(catalogue);
        return catalogue ? catalogue->signingKey : std::string();
    }
};

// One scripted answer of the store and what should follow. Gold is the gain over what the player
// held before the purchase, not a balance, and the toast is the one showing at the end of the
// purchase's run.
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

// In the pending case the purchase's run gains 0 gold and owns nothing; the first restart gains
// BUNDLE_GOLD, and the second must still show BUNDLE_GOLD rather than twice that. An approved
// purchase has its full gain at once and must keep it unchanged through both restarts.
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
        // Holds for whatever the ledger still lists: an entry left by a cancelled or failed
        // purchase would fail here unless it was paid and acknowledged, while an empty ledger
        // passes.
        for (const engine::Transaction& transaction : Ledger()) {
            EXPECT_EQ(transaction.state, engine::TransactionState::Purchased);
            EXPECT_TRUE(transaction.acknowledged);
        }
    }
}

// The test item can be bought repeatedly and is worth one gold each time, so the gain equals the
// number of purchases: 1, then 2. Its transactions end as Consumed, where the bundle's stay
// Purchased.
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
        // Turns both finished transactions back to paid but undelivered in the file itself. The
        // game's run has ended by now, and this ledger object is gone before the next run starts,
        // so neither can overwrite the other's changes.
        engine::PurchaseLedger ledger(m_saveDir);
        for (engine::Transaction& transaction : ledger.transactions()) {
            transaction.state = engine::TransactionState::Purchased;
            transaction.acknowledged = false;
        }
        ASSERT_TRUE(ledger.Write());
    }
    auto run = StartConnected();
    ASSERT_TRUE(run);
    Frames(*run, ANSWER_FRAMES);
    // Granting both again would make this 4. The player's save has to tell that they were granted,
    // since the ledger no longer does.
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
    // Kept as a balance, not a gain: the new save starts with whatever gold a new player has, so
    // the first check is only a lower bound and the later ones compare with this exact number.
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
    // The banner has to be up before the purchase, or its absence afterwards would prove nothing.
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
    // The callback must come with 0 inside this call, since no frame runs before the check; the
    // rewarded ad below is given frames to play out.
    ads->ShowInter(AdsType::InterStageEnd, 100, [&](int result) { inter = result; });
    EXPECT_EQ(inter, 0);
    int reward = -1;
    ads->ShowReward(AdsType::RvSkipStage, [&](int result) { reward = result; });
    EXPECT_TRUE(WaitFor(
        *run, [&] { return reward != -1; }, 600));
    EXPECT_EQ(reward, 1);
    // The banner stays away after a restart too.
    run.reset();
    // The old run is reset first because the right side of this assignment is evaluated before the
    // old value is dropped; otherwise two runs would be alive on one save folder.
    run = StartConnected();
    ASSERT_TRUE(run);
    Frames(*run, 300);
    EXPECT_FALSE(AdsManager::IsBannerVisible());
}

// The ledger entry names the bundle in each case; what varies is the product its receipt names and
// the key that signed it.
struct ReceiptCase {
    const char* name;
    const char* receiptProduct;  // the product the store's receipt names
    bool storesKey;              // signed with the store's key, or another
    bool granted;
};

TEST_F(PurchaseTest, ADeliveryIsGrantedOnlyOnTheStoresReceiptOfIt) {
    // Ed25519 takes 32 bytes as a private key, so this one makes well-formed signatures that fail
    // only because the key is not the store's.
    const std::string otherKey = engine::crypto::Base64Encode(std::string(32, '\x5A'));
    const ReceiptCase cases[] = {
        {"the store's receipt", InAppManager::kProductID_AllBundle, true, true},
        {"a test item's receipt passed off as the bundle", InAppManager::kProductID_Test, true,
         false},
        {"a receipt the store did not sign", InAppManager::kProductID_AllBundle, false, false},
    };
    for (const ReceiptCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_saveDir);
        fs::create_directories(m_saveDir);
        {
            engine::PurchaseLedger ledger(m_saveDir);
            // The receipt contains the transaction's id, which exists only once Add has made the
            // entry, so it is filled in through the callback. It must be set before the signature,
            // which is computed over it.
            ledger.Add(InAppManager::kProductID_AllBundle, engine::TransactionState::Purchased,
                       [&](engine::Transaction& transaction) {
                           transaction.receipt =
                               engine::ReceiptPayload(transaction.id, c.receiptProduct);
                           transaction.signature = engine::SignReceipt(
                               transaction.receipt, c.storesKey ? StoreSigningKey() : otherKey);
                       });
        }
        // The capture keeps the messages of earlier cases, so the search for a rejection starts
        // after those already there.
        const size_t logged = m_capture.Messages().size();
        auto run = StartConnected();
        ASSERT_TRUE(run);
        Frames(*run, ANSWER_FRAMES);
        EXPECT_EQ(Now().bundle, c.granted ? 1 : 0);
        EXPECT_EQ(Now().gold >= InAppManager::BUNDLE_GOLD, c.granted);
        const auto messages = m_capture.Messages();
        EXPECT_EQ(std::any_of(messages.begin() + static_cast<long>(logged), messages.end(),
                              [](const std::string& m) {
                                  return m.find("is rejected") != std::string::npos;
                              }),
                  !c.granted);
        // A rejected delivery stays with the store, to be tried again.
        ASSERT_EQ(Ledger().size(), 1u);
        EXPECT_EQ(Ledger().front().acknowledged, c.granted);
    }
}

TEST_F(PurchaseTest, APurchaseTheBuildCannotCheckFailsAndIsDeliveredOnceTheKeyIsRight) {
    int startGold = 0;
    {
        // A build that checks with another store's key.
        const coretest::SettingOverride wrongKey(
            InAppManager::STORE_KEY_SETTING,
            engine::crypto::Base64Encode(
                engine::crypto::Ed25519PublicKey(std::string(32, '\x5A')).value()));
        // The override was made first, so it outlasts this run and ends with the block; the
        // restarts below then check with the build's own key.
        auto run = StartConnected();
        ASSERT_TRUE(run);
        startGold = Now().gold;
        Shop().AllBundleBuy_OnClick();
        Frames(*run, ANSWER_FRAMES);
        EXPECT_EQ(Now().bundle, 0);
        EXPECT_EQ(Now().gold, startGold);
        EXPECT_EQ(engine::Service<engine::Toast>::Get()->current(), "Purchase Failed!");
        EXPECT_FALSE(InAppManager::instance()->IsPurchasing());
        EXPECT_FALSE(Shop().m_BuyCompleteBundle->activeSelf());
    }
    // The player paid: the mended build grants it, once.
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        auto run = StartConnected();
        ASSERT_TRUE(run);
        Frames(*run, ANSWER_FRAMES);
        EXPECT_EQ(Now().bundle, 1);
        // Measured against the gold from before the payment: the first restart grants one bundle's
        // worth and the second only keeps it.
        EXPECT_EQ(Now().gold - startGold, InAppManager::BUNDLE_GOLD);
    }
}

}  // namespace
