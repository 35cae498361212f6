/*
 * Trades a rewarded ad for a fresh set of drills. Open remembers the UIItem that asked, and
 * OnDrillAds saves the new count and has that item redraw itself.
 */
#include "ui/play/UIItemPopup.h"

#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/ui/UiBindings.h"
#include "services/AdsManager.h"
#include "ui/play/PlayLookups.h"
#include "ui/play/UIItem.h"

namespace {
const engine::TypeRegistration<UIItemPopup> uiItemPopupRegistration("UIItemPopup");

using playlookups::Progress;
}  // namespace

void UIItemPopup::Awake() {
    if (m_bound) return;
    m_bound = true;
    const engine::Ref<UIItemPopup> self(this);
    engine::BindHandler(gameObject(), "DrillAds_OnClick", [self] {
        if (self) self->DrillAds_OnClick();
    });
    engine::BindHandler(gameObject(), "Close_OnClick", [self] {
        if (self) self->Close_OnClick();
    });
}

void UIItemPopup::Open(UIItem& item) {
    m_item = &item;
    gameObject().SetActive(true);
}

void UIItemPopup::Close_OnClick() {
    gameObject().SetActive(false);
}

void UIItemPopup::DrillAds_OnClick() {
    // The stage is tested again at the tap, since it may have reached its result while the popup
    // stood open.
    if (isDrillAdsClick || !UIItem::IsStageReady()) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        engine::log::Warning("UIItemPopup: no ads service for the drill refill");
        return;
    }
    isDrillAdsClick = true;
    ads->SetRVReward(AnalyticsReward::Item("drill", "powerup", DRILL_REFILL));
    ads->ShowReward(AdsType::RvDrillGet, [self = engine::Ref<UIItemPopup>(this)](int result) {
        if (self) self->OnDrillAds(result);
    });
}

void UIItemPopup::OnDrillAds(int result) {
    isDrillAdsClick = false;
    // The flag is already down here, so after an unfinished ad the popup stays open and can be
    // tapped again.
    if (result != 1) return;
    gameObject().SetActive(false);
    Progress().SaveDrillCount(DRILL_REFILL);
    // SetInfo reads the saved count, so the save has to come first.
    if (m_item) m_item->SetInfo();
}
