#include "baseroom/BaseRoomManager.h"

#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"

namespace {
const engine::TypeRegistration<BaseRoomManager> baseRoomManagerRegistration(
    "BaseRoomManager", [](auto& t) { t.Field("unlockLv", &BaseRoomManager::unlockLv); });
}  // namespace

void BaseRoomManager::Load(std::function<void()> action) {
    unlockState = Unlock();
    action();
}

bool BaseRoomManager::Unlock() const {
    return UserDataManager::instance()->GetModeLastClearStageNo(ModeNo(GameMode::Eliminate)) >=
           unlockLv;
}

void BaseRoomManager::Enter(BaseRoomEntry prevMode) {
    engine::log::Info("BaseRoomManager: Enter " + std::to_string(static_cast<int>(prevMode)));
}
