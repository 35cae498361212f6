/*
 * Awake binds the OK click, which uses up the callback that Show stored.
 */
#include "ui/UIAdsTestPopup.h"

#include <utility>

#include "platform/scene/Field.h"
#include "platform/ui/UiBindings.h"

namespace {
const engine::TypeRegistration<UIAdsTestPopup> uiAdsTestPopupRegistration("UIAdsTestPopup");
}  // namespace

void UIAdsTestPopup::Awake() {
    engine::BindHandler(gameObject(), "Ok_OnClick", [this] { Ok_OnClick(); });
}

void UIAdsTestPopup::Show(std::function<void(int)> callback) {
    callbackIntertitial = std::move(callback);
}

void UIAdsTestPopup::Ok_OnClick() {
    // The member is emptied before the call, so a second click answers nothing and a callback may
    // store a new one through Show.
    if (auto callback = std::exchange(callbackIntertitial, nullptr)) callback(1);
    gameObject().SetActive(false);
}
