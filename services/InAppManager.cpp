/*
 * Turns the store's answers into grants, shop callbacks and toasts. Init asks the store to connect
 * with this object as its listener, and OnInitialized then keeps the store that buying, price
 * queries and restoring need. BuyProductID notes the product and its callback; ProcessPurchase
 * later checks the receipt, filters out repeated consumables and chooses between RestoreHandler
 * and the waiting callback. That choice rests on isRestoring, isPurchasing and buyProductID, which
 * the buy and restore calls set before they reach the store.
 */
#include "services/InAppManager.h"

#include <sstream>
#include <utility>

#include "data/user/UserDataManager.h"
#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/services/StoreReceipt.h"
#include "platform/services/Toast.h"
#include "platform/settings/BuildSettings.h"
#include "platform/store/KeyValueStore.h"
#include "services/AdsManager.h"

namespace {
const engine::TypeRegistration<InAppManager> inAppManagerRegistration("InAppManager");

void HideBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HIdeBannerAd();
}
}  // namespace

void InAppManager::Awake() {
    SceneSingleton::Init();
    isRestoring = true;
    isPurchasing = false;
}

void InAppManager::Init() {
    SceneSingleton::Init();
    // Once connected, a repeated call stops here and leaves the flags of a purchase under way
    // alone. Before that, it resets them and asks for the connection again.
    if (m_StoreController) return;
    isRestoring = true;
    isPurchasing = false;
    InitializePurchasing();
}

void InAppManager::InitializePurchasing() {
    if (IsInitialized()) return;
    auto* store = engine::Service<engine::PurchaseStore>::Get();
    if (!store) {
        engine::log::Warning("InAppManager: this run has no store");
        return;
    }
    isRestoring = true;
    store->Initialize(*this);
}

bool InAppManager::IsInitialized() const {
    return m_StoreController != nullptr && m_StoreExtensionProvider;
}

void InAppManager::OnInitialized(const std::vector<engine::StoreProduct>& products) {
    // Both members are set before onPrices is emitted, so a listener that calls GetPriceInfo in
    // response is not turned away as too early.
    m_StoreController = engine::Service<engine::PurchaseStore>::Get();
    m_StoreExtensionProvider = true;
    engine::log::Info("IAP OnInitialized");
    std::string bundle, ads, test;
    for (const engine::StoreProduct& product : products) {
        if (product.id == kProductID_AllBundle) {
            bundle = product.localizedPriceString;
        } else if (product.id == kProductID_RemoveAds) {
            ads = product.localizedPriceString;
        }
        if (product.id == kProductID_Test) test = product.localizedPriceString;
    }
    // A product absent from the store's list goes out as an empty string, so listeners must cope
    // with a missing price.
    onPrices.Emit(bundle, ads, test);
}

void InAppManager::OnInitializeFailed(const std::string& reason) {
    engine::log::Warning("OnInitializeFailed InitializationFailureReason:" + reason);
}

std::string InAppManager::GetPriceInfo(const std::string& productCode) const {
    if (!IsInitialized()) {
        engine::log::Info("m_StoreController is null");
        return {};
    }
    for (const engine::StoreProduct& product : m_StoreController->products()) {
        if (product.id == productCode) return product.localizedPriceString;
    }
    engine::log::Info("product Info Fail");
    engine::log::Info("m_StoreController is null");
    return {};
}

void InAppManager::BuyProductID(const std::string& productId, ResultCallback callback) {
    buyProductID = productId;
    resultCallback = std::move(callback);
    if (!IsInitialized()) {
        engine::log::Info("BuyProductID FAIL. Not initialized.");
        return;
    }
    bool available = false;
    for (const engine::StoreProduct& product : m_StoreController->products()) {
        if (product.id == productId) available = product.availableToPurchase;
    }
    if (!available) {
        engine::log::Info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
            "for purchase");
        return;
    }
    // Ends the restoring phase that began with the connection. Both flags change before the store
    // is called, so even a delivery made from within that call counts as this purchase.
    isRestoring = false;
    isPurchasing = true;
    m_StoreController->InitiatePurchase(productId);
}

void InAppManager::BuyRemoveAds(ResultCallback callback) {
    BuyProductID(kProductID_RemoveAds, std::move(callback));
}

engine::ProcessingResult InAppManager::ProcessPurchase(const engine::PurchaseRecord& purchase) {
    engine::log::Info("PurchaseProcessingResult Start !!!!!");
    engine::log::Info("[IAP] ProcessPurchase: " + purchase.productId +
                      " - IsPurchasing: " + (isPurchasing ? "True" : "False") +
                      " - IsRestoring: " + (isRestoring ? "True" : "False"));
    // A forgotten or forged delivery stays with the store unacknowledged: the
    // game grants nothing for it, and a player who did pay loses nothing
    // once the fault (say, a wrong key in the build) is mended.
    if (!Validated(purchase)) return engine::ProcessingResult::Pending;
    // Only consumables go through the delivered list. The other products may be delivered many
    // times, because RestoreHandler just sets their ownership again.
    const bool consumable = purchase.kind == engine::ProductKind::Consumable;
    if (consumable && WasDelivered(purchase.transactionId)) {
        // Granted in an earlier run whose acknowledgement never reached the store.
        engine::log::Info("[IAP] " + purchase.transactionId + " was delivered already");
        return engine::ProcessingResult::Complete;
    }
    // Comes after the receipt check, since a rejected transaction recorded here would be taken as
    // granted when it is delivered again.
    if (consumable) MarkDelivered(purchase.transactionId);
    // A delivery for another product than the one the shop waits for (a
    // payment that went through later) is a restoration of that product.
    const bool forPending = isPurchasing && purchase.productId == buyProductID;
    // Suppose the shop waits for test_item_aos and isRestoring is false. A delivery of that
    // product skips RestoreHandler and its callback gets 1, so the grant is the callback's job. A
    // delivery of ads_remove_aos at that moment is granted by RestoreHandler, and the shop goes on
    // waiting.
    if (isRestoring || !forPending) RestoreHandler(purchase.productId);
    if (forPending) {
        Toast("Purchase Success!");
        // The exchange empties the member before the call, so a callback runs at most once, and a
        // purchase started without one passes quietly.
        if (auto callback = std::exchange(resultCallback, nullptr)) callback(1, buyProductID);
        isPurchasing = false;
    }
    engine::log::Info("PurchaseProcessingResult End !!!!!");
    return engine::ProcessingResult::Complete;
}

bool InAppManager::Validated(const engine::PurchaseRecord& purchase) {
    engine::log::Info("[IAP] Validating");
    const auto* settings = engine::Service<engine::BuildSettings>::Get();
    const engine::ReceiptCheck check = engine::ValidateReceipt(
        purchase, settings ? settings->GetString(STORE_KEY_SETTING) : std::string());
    if (check == engine::ReceiptCheck::Valid) return true;
    engine::log::Error("[IAP] the receipt of " + purchase.transactionId + " (" +
                       purchase.productId + ") is rejected: " + engine::CheckName(check));
    // The shop waiting on this purchase hears it failed; a restoration is
    // only logged.
    if (isPurchasing && purchase.productId == buyProductID) {
        Toast("Purchase Failed!");
        // Cleared before the callback runs, so a purchase started from inside it keeps the flag it
        // sets. If a later delivery of this product passes the check while no purchase of it is
        // waiting, RestoreHandler grants it.
        isPurchasing = false;
        if (auto callback = std::exchange(resultCallback, nullptr)) callback(0, buyProductID);
    }
    return false;
}

void InAppManager::RestoreHandler(const std::string& productId) {
    UserDataManager* user = UserDataManager::instance();
    if (productId == kProductID_RemoveAds) {
        user->SetBuyRemoveAds(1);
        HideBanner();
    } else if (productId == kProductID_AllBundle) {
        // Ownership must be read before the next line sets it. The first delivery finds it unset
        // and adds 10000 gold; a repeat finds 1 and adds none.
        if (user->BuyAllBundle() != 1) user->AddGold(BUNDLE_GOLD);
        user->SetBuyAllBundle(1);
        HideBanner();
        user->SetAllBundleProduct(ChallengeRedraw::WhenCleared);
    } else if (productId == kProductID_Test) {
        // A paid test item the shop did not see through (a payment that went
        // through later, or a run killed before its grant was saved).
        user->AddGold(1);
    } else {
        return;
    }
    // Emitted after the user data is updated, so listeners read the new state. An unknown product
    // returns above without a signal.
    onOwnedChanged.Emit();
}

void InAppManager::OnPurchaseFailed(const std::string& productId,
                                    engine::PurchaseFailureReason reason) {
    engine::log::Info("OnPurchaseFailed: FAIL. Product: '" + productId +
                      "', PurchaseFailureReason: " + engine::ReasonName(reason));
    Toast("Purchase Failed!");
    // Nothing is under way any more: a later delivery is not this purchase.
    if (productId == buyProductID) isPurchasing = false;
    if (auto callback = std::exchange(resultCallback, nullptr)) callback(0, buyProductID);
}

void InAppManager::OnPurchaseDeferred(const std::string& productId) {
    engine::log::Info("[IAP] the payment of " + productId + " is pending");
    Toast("Purchase Pending");
    // Delivered when the payment goes through, as a restoration: nothing
    // is left waiting for it in this run.
    if (productId == buyProductID) {
        // Dropped without being called, as a pending payment is neither a success nor a failure.
        // With isPurchasing false as well, the later delivery goes to RestoreHandler.
        resultCallback = nullptr;
        isPurchasing = false;
    }
}

void InAppManager::RestorePurchases(std::function<void(int)> callback) {
    if (!IsInitialized()) {
        engine::log::Info("RestorePurchases FAIL. Not initialized.");
        callback(0);
        return;
    }
    engine::log::Info("RestorePurchases started ...");
    // Raised before the request, so that what the store delivers while answering is granted by
    // RestoreHandler. It falls again when the store reports the end.
    isRestoring = true;
    m_StoreController->RestoreTransactions([this, callback = std::move(callback)](bool result) {
        engine::log::Info(std::string("RestorePurchases continuing: ") +
                          (result ? "True" : "False") +
                          ". If no further messages, no purchases available to restore.");
        callback(1);
        Toast("Restore Success!");
        isRestoring = false;
    });
}

void InAppManager::Toast(const std::string& text) const {
    if (auto* toast = engine::Service<engine::Toast>::Get()) {
        toast->ShowLong(text);
    } else {
        engine::log::Info("toast: " + text);
    }
}

bool InAppManager::WasDelivered(const std::string& transactionId) const {
    const auto* store = engine::Service<engine::KeyValueStore>::Get();
    // Without a key-value store nothing is remembered, and each transaction counts as new.
    if (!store) return false;
    std::istringstream ids(store->GetString(DELIVERED_KEY));
    // Whole entries are compared, so id 12 is not found in a list holding only 112. This relies on
    // ids that contain no comma.
    for (std::string id; std::getline(ids, id, ',');) {
        if (id == transactionId) return true;
    }
    return false;
}

void InAppManager::MarkDelivered(const std::string& transactionId) {
    auto* store = engine::Service<engine::KeyValueStore>::Get();
    if (!store) return;
    std::string ids = store->GetString(DELIVERED_KEY);
    // The separator goes only between entries: A followed by B is saved as "A,B". WasDelivered
    // splits on the same character, so the two must change together.
    if (!ids.empty()) ids += ',';
    store->SetString(DELIVERED_KEY, ids + transactionId);
}
