/*
 * Runs a star prompt whose choice lives in rateCount. Awake ties the layout's handler names to
 * methods, and OnEnable puts the prompt back to its unrated state. A star tap records the choice
 * and swaps the disabled submit button for the live one; Rate_OnClick then reads that choice and
 * turns the prompt into the thank-you panel. Submitting leaves the popup up, and Close_OnClick
 * hides it.
 */
#include "ui/settings/UIRatePopup.h"

#include <string>

#include "data/user/UserDataManager.h"
#include "game/LayoutShow.h"
#include "platform/app/Service.h"
#include "platform/scene/Field.h"
#include "platform/settings/BuildSettings.h"
#include "platform/ui/UiBindings.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"
#include "ui/settings/UISettingPopup.h"

namespace {
const engine::TypeRegistration<UIRatePopup> uiRatePopupRegistration("UIRatePopup", [](auto& t) {
    t.Field("rates", &UIRatePopup::rates);
    t.Field("btn_Rate", &UIRatePopup::btn_Rate);
    t.Field("btn_Rate_Dis", &UIRatePopup::btn_Rate_Dis);
    t.Field("rate", &UIRatePopup::rate);
    t.Field("thanks", &UIRatePopup::thanks);
});
}  // namespace

void UIRatePopup::Awake() {
    // Star n's button names its handler RateSelect_<n>.
    for (int n = 1; n <= static_cast<int>(rates.size()); ++n) {
        // n is copied into each handler, so RateSelect_3 still passes 3 after the loop has moved
        // on.
        engine::BindHandler(gameObject(), "RateSelect_" + std::to_string(n),
                            [self = engine::Ref<UIRatePopup>(this), n] {
                                if (self) self->RateSelect_OnClick(n);
                            });
    }
    engine::BindHandler(gameObject(), "Rate_OnClick", [self = engine::Ref<UIRatePopup>(this)] {
        if (self) self->Rate_OnClick();
    });
    engine::BindHandler(gameObject(), "Close_OnClick", [self = engine::Ref<UIRatePopup>(this)] {
        if (self) self->Close_OnClick();
    });
}

void UIRatePopup::OnEnable() {
    for (const auto& star : rates) layoutshow::Show(star, false);
    layoutshow::Show(btn_Rate, false);
    layoutshow::Show(btn_Rate_Dis, true);
    layoutshow::Show(thanks, false);
    layoutshow::Show(rate, true);
    rateCount = 0;
}

void UIRatePopup::RateSelect_OnClick(int chosen) {
    // Indices start at 0, so chosen = 3 lights 0 to 2 and darkens the rest; a lower choice can
    // therefore replace a higher one.
    for (int n = 0; n < static_cast<int>(rates.size()); ++n)
        layoutshow::Show(rates[static_cast<size_t>(n)], n < chosen);
    rateCount = chosen;
    layoutshow::Show(btn_Rate, true);
    layoutshow::Show(btn_Rate_Dis, false);
}

void UIRatePopup::Rate_OnClick() {
    UserDataManager::instance()->SaveRate(1);
    // The threshold is 4: a choice of 3 skips the store page but still gets the thanks.
    if (rateCount >= STORE_PAGE_STARS) {
        if (const auto* settings = engine::Service<engine::BuildSettings>::Get())
            UISettingPopup::OpenUrl(settings->GetString(STORE_URL_SETTING));
    }
    layoutshow::Show(rate, false);
    layoutshow::Show(thanks, true);
}

void UIRatePopup::Close_OnClick() {
    if (UIManager::IsInstance()) {
        if (UIPlay* play = UIManager::instance()->UiPlay())
            play->StageResult(true, StageManager::instance()->MissileCount());
    }
    UserDataManager::instance()->SaveRate(1);
    Hide();
}
