#include "stage/StageManager.h"

#include "data/table/TableManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"

namespace {
const engine::TypeRegistration<StageManager> registration("StageManager", [](auto& t) {
    t.Field("modeUnLockClearStageNo", &StageManager::modeUnLockClearStageNo);
    t.Field("modeFreeUnLockClearStageNo", &StageManager::modeFreeUnLockClearStageNo);
});
}  // namespace

void StageManager::Init() { SceneSingleton::Init(); }

void StageManager::UseMissile() { --_missileCount; }

void StageManager::NormaliseStageNo() {
    if (TableManager::instance()->GetModeStageCount(currentModeNo) < currentStageNo) currentStageNo = 1;
}

void StageManager::NextStage(bool isLobby) {
    ++currentStageNo;
    NormaliseStageNo();
    engine::log::Info("NextStage " + std::to_string(currentModeNo) + "_" + std::to_string(currentStageNo) +
                      (isLobby ? " (from outside a stage)" : ""));
}
