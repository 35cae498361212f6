#include "services/InAppManager.h"

#include "platform/log/Log.h"
#include "platform/scene/Field.h"

namespace {
const engine::TypeRegistration<InAppManager> inAppManagerRegistration("InAppManager");
}  // namespace

void InAppManager::Init() {
    SceneSingleton::Init();
    engine::log::Info("InAppManager: Init (purchasing service not built yet)");
}
