/*
 * Runs the gold offer on two flags: isClearAddGoldGet marks it as taken, isClearGetGold as paid.
 * Open shows the button of the layout in use, and gauge events store the multiplier in
 * StageManager until a click freezes it. The reported reward and the payout both read it there, so
 * they agree. A failed ad opens the offer again; a watched one sends the coins and hides the
 * button.
 */
#include "ui/play/UIClearGoldOffer.h"

#include "game/LayoutShow.h"
#include "platform/animation/Animation.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsManager.h"
#include "stage/StageManager.h"
#include "ui/CoinFlight.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"
#include "ui/UITextManager.h"
#include "ui/play/PlayLookups.h"
#include "ui/play/UIResultClear.h"

namespace {
const engine::TypeRegistration<UIClearGoldOffer> uiClearGoldOfferRegistration(
    "UIClearGoldOffer", [](auto& t) {
        t.Field("uiButtonClearAddGold", &UIClearGoldOffer::uiButtonClearAddGold);
        t.Field("uiButtonClearAddGold_Old", &UIClearGoldOffer::uiButtonClearAddGold_Old);
        t.Field("aniGauge", &UIClearGoldOffer::aniGauge);
    });

using layoutshow::Show;

using playlookups::Stages;
using playlookups::Texts;
}  // namespace

UIResultClear* UIClearGoldOffer::Clear() const {
    return gameObject().GetComponent<UIResultClear>();
}

bool UIClearGoldOffer::IsNewLayout() const {
    const UIResultClear* clear = Clear();
    // Without a clear screen the layout counts as new and ClearGold is 0.
    return !clear || clear->IsClearTypeNew();
}

int UIClearGoldOffer::ClearGold() const {
    const UIResultClear* clear = Clear();
    return clear ? clear->ClearGetGoldValue() : 0;
}

void UIClearGoldOffer::Init() {
    // Both flags go back together: a leftover isClearGetGold would block the next payout.
    isClearAddGoldGet = false;
    isClearGetGold = false;
    Show(uiButtonClearAddGold, false);
    Show(uiButtonClearAddGold_Old, false);
}

void UIClearGoldOffer::Open() {
    if (IsNewLayout()) {
        // The clip's events set the multiplier; without a gauge the stored one stays.
        if (aniGauge) aniGauge->Play(GAUGE_CLIP);
        Show(uiButtonClearAddGold, true);
    } else {
        // No gauge writes the old layout's amount: it offers the multiplier as it stands.
        if (UITextManager* texts = Texts()) {
            texts->SetClearAddGoldValue(ClearGold() * Stages().GoldDoubleValue());
        }
        Show(uiButtonClearAddGold_Old, true);
    }
}

void UIClearGoldOffer::AniEndEvent_Result(int value) {
    // A gauge event arriving after the click must not change the multiplier already offered.
    if (isClearAddGoldGet) return;
    Stages().GoldDoubleValue(value);
    // A clear gold of 500 at value 3 shows 1500.
    if (UITextManager* texts = Texts()) texts->SetClearAddGoldValue(ClearGold() * value);
}

void UIClearGoldOffer::ClearAddGoldReward_OnClick(const UIPlay& play) {
    // The taken flag also stops a second click while the ad is running.
    if (!play.IsClickClearUI() || isClearAddGoldGet) return;
    if (IsNewLayout() && aniGauge) aniGauge->Stop();
    isClearAddGoldGet = true;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        engine::log::Warning("UIPlay: no ads service for the gold offer");
        // Result 0 takes the failure path, which clears the taken flag and restarts the gauge.
        OnClearAddGoldReward(0);
        return;
    }
    ads->SetRVReward(
        AnalyticsReward::Currency("coins", "coins", ClearGold() * Stages().GoldDoubleValue()));
    ads->ShowReward(AdsType::RvClearAddGold,
                    [self = engine::Ref<UIClearGoldOffer>(this)](int result) {
                        if (self) self->OnClearAddGoldReward(result);
                    });
}

void UIClearGoldOffer::OnClearAddGoldReward(int result) {
    const bool newLayout = IsNewLayout();
    if (result != 1) {
        // Left set, this flag would keep ignoring both gauge events and clicks.
        isClearAddGoldGet = false;
        if (newLayout && aniGauge) aniGauge->Play(GAUGE_CLIP);
        return;
    }
    const engine::Ref<engine::Button>& button =
        newLayout ? uiButtonClearAddGold : uiButtonClearAddGold_Old;
    const auto* rect =
        button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // Without a button or its rectangle the coins start at the canvas position (0, 0).
    const glm::vec2 from = rect ? rect->canvasPosition() : glm::vec2(0.0f);
    PayClearAddGold({from, 0.0f});
    if (newLayout) {
        Show(uiButtonClearAddGold, false);
        // Only the new layout brings up its continue button from here.
        if (UIResultClear* clear = Clear()) clear->ShowContinue();
    } else {
        Show(uiButtonClearAddGold_Old, false);
    }
}

void UIClearGoldOffer::PayClearAddGold(glm::vec3 from) {
    // A second result for the same clear pays nothing.
    if (isClearGetGold) return;
    isClearGetGold = true;
    const int multiplier = Stages().GoldDoubleValue();
    // With a clear gold of 100 and a multiplier of 3, 300 gold flies as 3 × 3 + 10 = 19 coins; the
    // number of coins follows the multiplier, not the amount.
    coinflight::Fly(scene().random(), from, ClearGold() * multiplier,
                    multiplier * COINS_PER_MULTIPLIER + COINS_BASE, COIN_SPREAD);
}
