#pragma once
// In-app purchases through the platform's store: the three products, the
// store connection, purchases started by the shop, and every delivery the
// store makes, whether of a purchase just made, of one paid while the game
// was closed, or of owned products the store hands back.
//
// Every delivery's receipt is checked against the store's public key (a
// build setting) first: one that fails grants nothing and is left with the
// store.
//
// Deliveries before the run's first purchase are restorations (the store
// re-delivers what the player owns when it connects): they grant through
// RestoreHandler, which is safe to repeat (the bundle's gold only when the
// bundle was not owned yet). A consumable is granted once per transaction:
// the transactions delivered are kept in the save with the grant, so a
// store that delivers again after a kill grants nothing twice.

#include <functional>
#include <string>
#include <vector>

#include "game/singleton/SceneSingleton.h"
#include "platform/base/Signal.h"
#include "platform/services/PurchaseStore.h"

class InAppManager : public SceneSingleton<InAppManager>, public engine::PurchaseListener {
public:
    using ResultCallback = std::function<void(int result, const std::string& productId)>;

    static constexpr const char* kProductID_RemoveAds = "ads_remove_aos";
    static constexpr const char* kProductID_AllBundle = "all_bundle_aos";
    static constexpr const char* kProductID_Test = "test_item_aos";
    static constexpr int BUNDLE_GOLD = 10000;
    // The build setting holding the store's public key, which checks the
    // receipt of every delivery before anything is granted.
    static constexpr const char* STORE_KEY_SETTING = "store_public_key";
    // Saved list of the consumable transactions already granted.
    static constexpr const char* DELIVERED_KEY = "InAppDelivered";

    // Creation only registers the manager: purchases start when the game
    // driver asks for them.
    void Awake() override;
    // Connects to the store unless it is connected (the singleton's set-up runs first).
    void Init() override;
    void InitializePurchasing();
    bool IsInitialized() const;
    bool IsRestoring() const { return isRestoring; }
    bool IsPurchasing() const { return isPurchasing; }

    void BuyProductID(const std::string& productId, ResultCallback callback);
    void BuyRemoveAds(ResultCallback callback);
    void RestorePurchases(std::function<void(int)> callback);
    // The store's price text of the product; empty when the store is not
    // ready or does not know it.
    std::string GetPriceInfo(const std::string& productCode) const;

    // The store's listener.
    void OnInitialized(const std::vector<engine::StoreProduct>& products) override;
    void OnInitializeFailed(const std::string& reason) override;
    engine::ProcessingResult ProcessPurchase(const engine::PurchaseRecord& purchase) override;
    void OnPurchaseFailed(const std::string& productId,
                          engine::PurchaseFailureReason reason) override;
    void OnPurchaseDeferred(const std::string& productId) override;

    // The screens listen: the prices once the store is ready (bundle,
    // remove-ads, test item), and what the player owns may have changed (the
    // lobby's shop button and the shop's covers look again).
    engine::Signal<const std::string&, const std::string&, const std::string&> onPrices;
    engine::Signal<> onOwnedChanged;

private:
    // Whether the delivery's receipt is the store's, for this transaction
    // and product; a rejected one is logged, and reported to the shop when
    // it is the purchase the shop waits on.
    bool Validated(const engine::PurchaseRecord& purchase);
    void RestoreHandler(const std::string& productId);
    void Toast(const std::string& text) const;
    bool WasDelivered(const std::string& transactionId) const;
    void MarkDelivered(const std::string& transactionId);

    engine::PurchaseStore* m_StoreController = nullptr;
    bool m_StoreExtensionProvider = false;
    bool isRestoring = true;
    bool isPurchasing = false;
    ResultCallback resultCallback;
    std::string buyProductID;
};
