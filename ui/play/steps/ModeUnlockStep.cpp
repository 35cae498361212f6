/*
 * Decides whether this clear unlocks or offers the next mode, and pauses the chain on the matching
 * popup. The decision comes from ModeUnlockPopupFor; Run gathers its inputs, saves a free unlock
 * and picks the popup object. When there is nothing to show, the chain goes on at once.
 */
#include "ui/play/steps/ModeUnlockStep.h"

#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "platform/log/Log.h"
#include "stage/StageManager.h"
#include "ui/lobby/ModeUnlockDecision.h"
#include "ui/play/PlayLookups.h"
#include "ui/play/UIResultChain.h"

namespace {
constexpr const char* UNLOCK_FEATURE = "Levels";

using playlookups::Progress;
using playlookups::Stages;

// Returns a reference to the chain's own Ref, so the chain must outlive its use. None would fall
// to the default, but Run filters it out first.
const engine::Ref<engine::GameObject>& PopupOf(const UIResultChain& chain, UnlockPopup popup) {
    switch (popup) {
        case UnlockPopup::OfferPrincess:
            return chain.uiModePrincessUnLockPopup;
        case UnlockPopup::Free:
            return chain.uiModeFreeUnLockPopup;
        case UnlockPopup::FreePrincess:
            return chain.uiModeFreePrincessUnLockPopup;
        default:
            return chain.uiModeUnLockPopup;
    }
}
}  // namespace

engine::Routine ModeUnlockStep::Run(UIResultChain& chain) {
    const int mode = Stages().CurrentModeNo();
    const int next = NextModeAfter(mode);
    const UnlockPopup popup = ModeUnlockPopupFor(
        mode,
        Progress().CheckNextModeUnLock(mode, Stages().modeUnLockClearStageNo,
                                       Stages().modeFreeUnLockClearStageNo),
        Progress().GetUnLockMode(next) != 0, TableManager::instance()->GetModeStageCount(next) > 0);
    if (popup != UnlockPopup::None) {
        engine::log::Info("isNextModeLock false{}", mode);
        engine::log::Info("_isUnLockPopup true");
        co_await engine::WaitSeconds(UIResultChain::POPUP_WAIT);
        // A free unlock is saved before its popup, so it holds even if the popup is absent. A mere
        // offer saves nothing here.
        if (IsFreeUnlock(popup)) {
            Progress().SaveUnLockMode(next);
            Stages().AnalyticFeatureUnlockEvent(next, UNLOCK_FEATURE);
        }
        if (UIResultChain::ShowPopup(PopupOf(chain, popup))) co_return;
    }
    chain.GoOn(*this);
}
