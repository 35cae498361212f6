/*
 * Sells two products and a debug-only test item, and keeps covers and prices in step with the
 * store. Awake binds the buttons and subscribes to InAppManager: onOwnedChanged redraws the covers
 * and onPrices rewrites the labels. A buy tap passes its ownership or debug check, then
 * StoreReady, then gives BuyProductID a callback that acts on result 1. InAppOnOff emits the same
 * onOwnedChanged this popup listens to, so SetBuyComplete must not emit it, or the two would call
 * each other without end.
 */
#include "ui/shop/UIShopPopup.h"

#include "data/user/UserDataManager.h"
#include "game/LayoutShow.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/ui/UiBindings.h"
#include "services/AdsManager.h"
#include "services/InAppManager.h"
#include "stage/GameManager.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

namespace {
const engine::TypeRegistration<UIShopPopup> uiShopPopupRegistration("UIShopPopup", [](auto& t) {
    t.Field("text_Shop_BundlePrice", &UIShopPopup::text_Shop_BundlePrice);
    t.Field("text_Shop_AdsPrice", &UIShopPopup::text_Shop_AdsPrice);
    t.Field("text_Shop_TestPrice", &UIShopPopup::text_Shop_TestPrice);
    t.Field("m_BuyCompleteBundle", &UIShopPopup::m_BuyCompleteBundle);
    t.Field("m_BuyCompleteNoAds", &UIShopPopup::m_BuyCompleteNoAds);
    t.Field("m_testItem", &UIShopPopup::m_testItem);
});

void UIShopPopupHideBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HIdeBannerAd();
}

bool UIShopPopupDebug() {
    return GameManager::IsInstance() && GameManager::instance()->IsDebugMode();
}

void UIShopPopupWrite(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void UIShopPopup::Awake() {
    const std::pair<const char*, void (UIShopPopup::*)()> handlers[] = {
        {"RemoveAdsBuy_OnClick", &UIShopPopup::RemoveAdsBuy_OnClick},
        {"AllBundleBuy_OnClick", &UIShopPopup::AllBundleBuy_OnClick},
        {"TestItemBuy_OnClick", &UIShopPopup::TestItemBuy_OnClick},
        {"Close_OnClick", &UIShopPopup::Close_OnClick},
    };
    for (const auto& [name, handler] : handlers) {
        engine::BindHandler(gameObject(), name,
                            [self = engine::Ref<UIShopPopup>(this), handler = handler] {
                                if (self) (self.Get()->*handler)();
                            });
    }
    InAppManager* inApp = InAppManager::instance();
    // Both slots hold a bare this, unlike the button handlers, so they must not outlive the popup;
    // OnDestroy disconnects them.
    m_owned = inApp->onOwnedChanged.Connect([this] { SetBuyComplete(); });
    m_prices =
        inApp->onPrices.Connect([this](const std::string& bundle, const std::string& ads,
                                       const std::string& test) { SetPrice(bundle, ads, test); });
    // A store that connected before the shop was made.
    SetPrice(inApp->GetPriceInfo(InAppManager::kProductID_AllBundle),
             inApp->GetPriceInfo(InAppManager::kProductID_RemoveAds),
             inApp->GetPriceInfo(InAppManager::kProductID_Test));
}

void UIShopPopup::OnDestroy() {
    m_owned.Disconnect();
    m_prices.Disconnect();
}

void UIShopPopup::OnEnable() {
    SetBuyComplete();
}

void UIShopPopup::SetBuyComplete() {
    const UserDataManager* user = UserDataManager::instance();
    // Both covers go down first and are then raised by ownership: remove-ads alone raises one,
    // while the bundle raises both even when BuyRemoveAds is 0.
    layoutshow::Show(m_BuyCompleteBundle, false);
    layoutshow::Show(m_BuyCompleteNoAds, false);
    if (user->BuyRemoveAds() == 1) layoutshow::Show(m_BuyCompleteNoAds, true);
    if (user->BuyAllBundle() == 1) {
        layoutshow::Show(m_BuyCompleteNoAds, true);
        layoutshow::Show(m_BuyCompleteBundle, true);
    }
    layoutshow::Show(m_testItem, UIShopPopupDebug());
}

void UIShopPopup::SetPrice(const std::string& bundle, const std::string& ads,
                           const std::string& test) {
    UIShopPopupWrite(text_Shop_BundlePrice, bundle);
    UIShopPopupWrite(text_Shop_AdsPrice, ads);
    UIShopPopupWrite(text_Shop_TestPrice, test);
}

void UIShopPopup::SetRemoveAds() {
    if (!GameManager::instance()->IsInApp()) return;
    if (UserDataManager::instance()->BuyRemoveAds() == 1) UIShopPopupHideBanner();
    // Redraws the covers directly; the emit that follows is for the other listeners, though it
    // reaches this popup again while connected.
    SetBuyComplete();
    InAppOnOff();
}

void UIShopPopup::InAppOnOff() {
    InAppManager::instance()->onOwnedChanged.Emit();
}

bool UIShopPopup::StoreReady() {
    InAppManager* inApp = InAppManager::instance();
    if (inApp->IsInitialized()) return true;
    // The tap that finds the store unconnected only starts the connection and buys nothing; a
    // later tap goes through once IsInitialized is true.
    inApp->Init();
    return false;
}

void UIShopPopup::RemoveAdsBuy_OnClick() {
    const UserDataManager* user = UserDataManager::instance();
    // The bundle counts as owning this product, so its owners get a refresh instead of a second
    // purchase.
    if (user->BuyRemoveAds() == 1 || user->BuyAllBundle() == 1) {
        SetRemoveAds();
        return;
    }
    if (!StoreReady()) return;
    InAppManager::instance()->BuyProductID(
        InAppManager::kProductID_RemoveAds,
        [self = engine::Ref<UIShopPopup>(this)](int result, const std::string& /*product*/) {
            engine::log::Info("Buy RemoveAdsBuy Result " + std::to_string(result));
            // Any result but 1 leaves the saved data as it was. The purchase is recorded without
            // testing self, so it counts even if the popup is gone when the answer comes.
            if (result != 1) return;
            UserDataManager::instance()->SetBuyRemoveAds(1);
            UIShopPopupHideBanner();
            if (self) self->SetBuyComplete();
        });
    engine::log::Info("RemoveAdsBuy");
    InAppOnOff();
}

void UIShopPopup::AllBundleBuy_OnClick() {
    // An owner's tap skips the purchase and only redraws the covers and tells the listeners.
    if (UserDataManager::instance()->BuyAllBundle() != 1) {
        if (!StoreReady()) return;
        InAppManager::instance()->BuyProductID(
            InAppManager::kProductID_AllBundle,
            [self = engine::Ref<UIShopPopup>(this)](int result, const std::string& /*product*/) {
                engine::log::Info("Buy AllBundleBuy Result " + std::to_string(result));
                if (result != 1) return;
                UserDataManager* user = UserDataManager::instance();
                // Through the shop the bundle is bought once: a second
                // delivery would come as a restoration, which checks.
                user->SetBuyAllBundle(1);
                UIShopPopupHideBanner();
                user->AddGold(InAppManager::BUNDLE_GOLD);
                user->SetAllBundleProduct(ChallengeRedraw::Always);
                if (self) self->SetBuyComplete();
                // Comes last, so that listeners read the ownership saved above.
                InAppOnOff();
            });
        engine::log::Info("AllBundleBuy");
    }
    SetBuyComplete();
    InAppOnOff();
}

void UIShopPopup::TestItemBuy_OnClick() {
    // Debug mode is tested first, so outside it a tap does not even start connecting the store.
    if (!UIShopPopupDebug() || !StoreReady()) return;
    InAppManager::instance()->BuyProductID(
        InAppManager::kProductID_Test,
        [self = engine::Ref<UIShopPopup>(this)](int result, const std::string& /*product*/) {
            if (result != 1) return;
            // Adds 1 gold and records no ownership, so nothing here stops the item from being
            // bought again.
            UserDataManager::instance()->AddGold(1);
            if (self) self->SetBuyComplete();
        });
    InAppOnOff();
}

void UIShopPopup::Close_OnClick() {
    if (UIManager::IsInstance()) {
        UIPlay* play = UIManager::instance()->UiPlay();
        // The play screen may exist but be inactive, as when the shop was opened elsewhere; then
        // closing just hides the shop.
        if (play && play->gameObject().activeInHierarchy()) play->SetClickClearUI(false, true);
    }
    Hide();
}
