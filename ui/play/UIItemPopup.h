#pragma once
// The drill refill of the play screen: a rewarded ad sets the drill count to
// three; the drill is not armed, the player taps the button again.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UIItem;

class UIItemPopup : public engine::Component {
public:
    // The count a watched ad sets (not adds).
    static constexpr int DRILL_REFILL = 3;

    // Shows the popup for `item`, which shows the new count after a refill.
    void Open(UIItem& item);
    void DrillAds_OnClick();
    void Close_OnClick();

    void Awake() override;

private:
    void OnDrillAds(int result);

    engine::Ref<UIItem> m_item;
    bool m_bound = false;
    // An ad is on its way: a second tap asks for no second one.
    bool isDrillAdsClick = false;
};
