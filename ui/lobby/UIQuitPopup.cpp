/*
 * Binds the popup's two buttons to their handlers by name: one asks the engine to quit, the other
 * only hides the popup.
 */
#include "ui/lobby/UIQuitPopup.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/ui/UiBindings.h"

namespace {
const engine::TypeRegistration<UIQuitPopup> uiQuitPopupRegistration("UIQuitPopup", [](auto& t) {
    PopupFields(t);
});
}  // namespace

void UIQuitPopup::Awake() {
    engine::BindHandler(gameObject(), "Quit_OnClick", [self = engine::Ref<UIQuitPopup>(this)] {
        if (self) self->Quit_OnClick();
    });
    engine::BindHandler(gameObject(), "Close_OnClick", [self = engine::Ref<UIQuitPopup>(this)] {
        if (self) self->Close_OnClick();
    });
}

void UIQuitPopup::Quit_OnClick() {
    engine::log::Info("UIQuitPopup: the player quits");
    // The engine is asked to stop; the process is not ended from inside the click.
    engine::Engine::Current().RequestQuit();
}

void UIQuitPopup::Close_OnClick() {
    Hide();
}
