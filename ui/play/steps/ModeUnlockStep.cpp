#include "ui/play/steps/ModeUnlockStep.h"

#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "platform/log/Log.h"
#include "stage/StageManager.h"
#include "ui/play/PlayLookups.h"
#include "ui/play/UIResultChain.h"

namespace {
constexpr const char* UNLOCK_FEATURE = "Levels";
// What UserDataManager::CheckNextModeUnLock answers when the mode's unlock
// point is reached: the unlock is offered, or given.
constexpr int UNLOCK_OFFER = 1;
constexpr int UNLOCK_FREE = 3;

using playlookups::Progress;
using playlookups::Stages;

// The mode whose unlock follows a clear of `mode`: rescue leads to princess.
int NextMode(int mode) {
    return IsMode(mode, GameMode::Rescue) ? ModeNo(GameMode::Princess) : mode + 1;
}
}  // namespace

engine::Routine ModeUnlockStep::Run(UIResultChain& chain) {
    const int mode = Stages().CurrentModeNo();
    const int next = NextMode(mode);
    int unlock = Progress().CheckNextModeUnLock(mode, Stages().modeUnLockClearStageNo,
                                                Stages().modeFreeUnLockClearStageNo);
    if (TableManager::instance()->GetModeStageCount(next) == 0) unlock = 0;
    if (IsMode(mode, GameMode::Test) || IsMode(mode, GameMode::Challenge)) unlock = 0;
    if ((unlock == UNLOCK_OFFER || unlock == UNLOCK_FREE) && Progress().GetUnLockMode(next) == 0) {
        engine::log::Info("isNextModeLock false{}", mode);
        engine::log::Info("_isUnLockPopup true");
        co_await engine::WaitSeconds(UIResultChain::POPUP_WAIT);
        const bool princess = IsMode(mode, GameMode::Rescue);
        bool shown = false;
        if (unlock == UNLOCK_FREE) {
            Progress().SaveUnLockMode(next);
            Stages().AnalyticFeatureUnlockEvent(next, UNLOCK_FEATURE);
            shown = UIResultChain::ShowPopup(princess ? chain.uiModeFreePrincessUnLockPopup
                                                      : chain.uiModeFreeUnLockPopup);
        } else {
            shown = UIResultChain::ShowPopup(princess ? chain.uiModePrincessUnLockPopup
                                                      : chain.uiModeUnLockPopup);
        }
        if (shown) co_return;
    }
    chain.GoOn(*this);
}
