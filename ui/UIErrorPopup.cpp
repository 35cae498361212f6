/*
 * Shows one error panel out of a list. Init hides them all, and SetErropType picks a panel by the
 * enum's value, fills in its translated text, activates it and leaves the hiding to its clip or to
 * a delayed call.
 */
#include "ui/UIErrorPopup.h"

#include <string>

#include "platform/animation/Animation.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/ui/Text.h"
#include "presentation/Localization.h"
#include "stage/GameManager.h"

namespace {
const engine::TypeRegistration<UIErrorPopup> uiErrorPopupRegistration("UIErrorPopup", [](auto& t) {
    t.Field("errors", &UIErrorPopup::errors);
    t.Field("keywords", &UIErrorPopup::keywords);
});
}  // namespace

void UIErrorPopup::Init() {
    for (const auto& panel : errors) {
        if (panel) panel->SetActive(false);
    }
}

void UIErrorPopup::SetErropType(ErrorType errorType) {
    const auto index = static_cast<size_t>(errorType);
    // One comparison covers both ends, since a negative value cast to size_t becomes huge. An
    // empty slot is logged and skipped like an index out of range.
    if (index >= errors.size() || !errors[index]) {
        engine::log::Warning("UIErrorPopup: no panel for error {}", static_cast<int>(errorType));
        return;
    }
    engine::GameObject& panel = *errors[index];
    // The strings are parsed late in start-up, so the text is looked up
    // when the panel is shown.
    if (index < keywords.size() && !keywords[index].empty()) {
        if (auto* text =
                panel.GetComponentInChildren<engine::Text>(engine::GameObject::Inactive::Include)) {
            text->text = localization::Text(keywords[index]);
        }
    }
    panel.SetActive(true);
    if (auto* animation = panel.GetComponent<engine::Animation>()) {
        animation->Stop();
        animation->Play(ERROR_POPUP_CLIP);
        return;
    }
    // The delayed call keeps a Ref and tests it, because the panel may be gone by the time the
    // delay ends.
    const engine::Ref<engine::GameObject> shown(&panel);
    (void)GameManager::instance()->Delay(HIDE_DELAY, [shown] {
        if (shown) shown->SetActive(false);
    });
}
