#pragma once
// The shop: the store's prices of the two products (and of the test item in
// debug mode), a cover over each product already owned, and the buy
// buttons. It is opened from the lobby and by the post-clear chain; a close
// during a result goes on to the result's gold offer.

#include <string>

#include "platform/base/Signal.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "ui/screens/UIScreen.h"

namespace engine {
class GameObject;
}  // namespace engine

class UIShopPopup : public UIScreen {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Covers over what is owned; the test item's row in debug mode only.
    void SetBuyComplete();
    void SetPrice(const std::string& bundle, const std::string& ads, const std::string& test);
    // After remove-ads arrived from elsewhere: the banner down, the covers
    // and the lobby's shop button brought up to date.
    void SetRemoveAds();

    void RemoveAdsBuy_OnClick();
    void AllBundleBuy_OnClick();
    void TestItemBuy_OnClick();
    void Close_OnClick();

    // Layout.
    engine::Ref<engine::Text> text_Shop_BundlePrice;
    engine::Ref<engine::Text> text_Shop_AdsPrice;
    engine::Ref<engine::Text> text_Shop_TestPrice;
    engine::Ref<engine::GameObject> m_BuyCompleteBundle;
    engine::Ref<engine::GameObject> m_BuyCompleteNoAds;
    engine::Ref<engine::GameObject> m_testItem;

private:
    // Tells the screens that follow what is owned (the lobby's shop button,
    // these covers) to look again.
    static void InAppOnOff();
    // The store is connected; starts connecting when it is not.
    static bool StoreReady();

    engine::Signal<>::Connection m_owned;
    engine::Signal<const std::string&, const std::string&, const std::string&>::Connection m_prices;
};
