/*
 * Keeps screens by name and treats full screens and popups differently. Switch only notes the
 * name, and ApplySwitch does the work at the end of the frame, looking the screen up afresh. Open
 * and Close act on the found screen straight away and leave m_current alone.
 */
#include "ui/screens/UIScreenManager.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "ui/screens/UIScreen.h"

namespace {
const engine::TypeRegistration<UIScreenManager> uiScreenManagerRegistration("UIScreenManager");
}  // namespace

void UIScreenManager::Register(const std::string& name, UIScreen& screen) {
    m_screens[name] = &screen;
    screen.Hide();
}

UIScreen* UIScreenManager::Find(const std::string& name) const {
    const auto found = m_screens.find(name);
    return found == m_screens.end() ? nullptr : found->second.Get();
}

UIScreen* UIScreenManager::Known(const std::string& name, const char* request) const {
    UIScreen* screen = Find(name);
    if (!screen) engine::log::Warning("UIScreenManager: no screen {} to {}", name, request);
    return screen;
}

void UIScreenManager::Switch(const std::string& name) {
    if (!Known(name, "switch to")) return;
    // A name already waiting means the callback is queued, so only the name changes: A then B in
    // one frame schedules once and applies B.
    const bool queued = !m_pending.empty();
    m_pending = name;
    if (queued) return;
    scene().AtEndOfFrame([self = engine::Ref<UIScreenManager>(this)] {
        if (self) self->ApplySwitch();
    });
}

void UIScreenManager::ApplySwitch() {
    // Emptied before any screen is touched, so a Switch made from Hide, Init or Show queues a
    // callback of its own.
    const std::string name = std::exchange(m_pending, {});
    // The screen may have gone since the switch was asked for.
    UIScreen* next = Known(name, "switch to");
    if (!next) return;
    for (const auto& [other, screen] : m_screens) {
        if (screen && screen.Get() != next && screen->IsShown()) screen->Hide();
    }
    m_current = name;
    next->Init();
    next->Show();
}

void UIScreenManager::Open(const std::string& name) {
    if (UIScreen* screen = Known(name, "open")) screen->Show();
}

void UIScreenManager::Close(const std::string& name) {
    if (UIScreen* screen = Known(name, "close")) screen->Hide();
}
