#include "ui/UIManager.h"

#include "platform/log/Log.h"
#include "platform/scene/Field.h"

namespace {
const engine::TypeRegistration<UIManager> registration("UIManager");
}  // namespace

// The screens arrive with the UI; until then start-up's decision is logged.
void UIManager::LoadUI() { engine::log::Info("UIManager: LoadUI (lobby)"); }
void UIManager::SetPlay() { engine::log::Info("UIManager: SetPlay (play screen)"); }
void UIManager::SetInAppProduct() { engine::log::Info("UIManager: SetInAppProduct"); }
