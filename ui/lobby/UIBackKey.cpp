/*
 * Sends each press of Escape to at most one screen's OnBack. Popups are tried in popupOrder before
 * the current screen, so an open popup keeps the press from reaching what lies beneath it.
 */
#include "ui/lobby/UIBackKey.h"

#include "platform/app/Service.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "ui/UIManager.h"
#include "ui/screens/UIScreen.h"
#include "ui/screens/UIScreenManager.h"

namespace {
const engine::TypeRegistration<UIBackKey> uiBackKeyRegistration("UIBackKey", [](auto& t) {
    t.Field("popupOrder", &UIBackKey::popupOrder);
});

// Accepts null, so the result of Find can be passed straight in. A screen marked as shown under an
// inactive parent does not count.
bool IsUp(const UIScreen* screen) {
    return screen && screen->IsShown() && screen->gameObject().activeInHierarchy();
}
}  // namespace

void UIBackKey::Awake() {
    engine::Service<UIBackKey>::Provide(this);
}

void UIBackKey::OnDestroy() {
    // Withdraws only its own registration, so another UIBackKey provided since then stays in
    // place.
    if (engine::Service<UIBackKey>::Get() == this) engine::Service<UIBackKey>::Provide(nullptr);
}

void UIBackKey::Update() {
    if (engine::Engine::Current().input().GetKeyDown(engine::Key::Escape)) Back();
}

void UIBackKey::Back() {
    const UIScreenManager* screens =
        UIManager::IsInstance() ? UIManager::instance()->Screens() : nullptr;
    if (!screens) return;
    for (const std::string& name : popupOrder) {
        // The first popup that is up takes the press, which is why the order of the names matters.
        if (UIScreen* popup = screens->Find(name); IsUp(popup)) {
            popup->OnBack();
            return;
        }
    }
    if (UIScreen* current = screens->Find(screens->Current()); IsUp(current)) current->OnBack();
}
