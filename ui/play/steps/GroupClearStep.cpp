/*
 * Marks a newly completed group and pauses the chain on its popup, or passes straight on.
 */
#include "ui/play/steps/GroupClearStep.h"

#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "stage/StageManager.h"
#include "ui/play/PlayLookups.h"
#include "ui/play/UIResultChain.h"

namespace {
using playlookups::Progress;
}  // namespace

engine::Routine GroupClearStep::Run(UIResultChain& chain) {
    const StageManager& stages = *StageManager::instance();
    const int mode = stages.CurrentModeNo();
    const int group = stages.CurrentGroupNo();
    // The mode tests come first, so the group is not even checked in test or challenge.
    if (!IsMode(mode, GameMode::Test) && !IsMode(mode, GameMode::Challenge) &&
        Progress().ClearCurrentGroup(mode, group, stages.CurrentStageNo()) &&
        Progress().GetModeGroupClear(mode, group) == 0) {
        co_await engine::WaitSeconds(UIResultChain::POPUP_WAIT);
        // Saved ahead of the popup, so the mark stands even when no popup can be shown and the
        // chain goes on.
        Progress().SaveModeGroupClear(mode, group);
        if (UIResultChain::ShowPopup(chain.uiGroupClearPopup)) co_return;
    }
    chain.GoOn(*this);
}
