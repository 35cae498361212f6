/*
 * Moves the reward track by one step per clear and decides whether the chain pauses on the reward
 * panel. Run lets Advance update the saved progress, then either hands the chain to the panel or
 * calls GoOn itself; a path doing neither would stall the chain.
 */
#include "ui/play/steps/ClearRewardStep.h"

#include <algorithm>

#include "baseroom/BaseRoomManager.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "game/LayoutShow.h"
#include "ui/play/PlayLookups.h"
#include "ui/play/UIClearRewardInfo.h"
#include "ui/play/UIResultChain.h"

std::optional<RewardReached> ClearRewardStep::Advance(int trackLength, bool baseRoomOpen) {
    UserDataManager& progress = playlookups::Progress();
    const TableRewardInfo* reward =
        TableManager::instance()->GetRewardInfo(progress.GetRewardIndex());
    // Leaves before the step is touched, so a clear made while the room is locked does not count
    // toward a base-room reward.
    if (!reward || (reward->itemType == ItemType::BaseSub && !baseRoomOpen)) return std::nullopt;
    // A track without steps would hand out a reward at every clear; it has one at least.
    const int length = std::max(trackLength, 1);
    // On a track of 5, a saved 3 becomes 4 and is stored; a saved 4 becomes 5 and earns the
    // reward. A saved step beyond the length is cut to it.
    const int step = std::min(progress.RewardCurrentStep() + 1, length);
    if (step < length) {
        progress.SetRewardStep(step);
        return std::nullopt;
    }
    progress.SaveInvenNoti(reward->itemType, reward->id);
    progress.AddMaxStep(reward->itemType, reward->id);
    progress.RemoveRewardStep();
    return RewardReached{*reward, step};
}

engine::Routine ClearRewardStep::Run(UIResultChain& chain) {
    if (playlookups::Progress().GetRewardIndex() == 0) {
        layoutshow::Show(chain.m_uiClearRewardInfo, false);
        chain.GoOn(*this);
        co_return;
    }
    co_await engine::WaitSeconds(CLEAR_REWARD_WAIT);
    const std::optional<RewardReached> reached = Advance(
        playlookups::Stages().ShowStepClearRewardPopup(), BaseRoomManager::instance()->Unlock());
    auto* panel = chain.m_uiClearRewardInfo
                      ? chain.m_uiClearRewardInfo->GetComponent<UIClearRewardInfo>()
                      : nullptr;
    // Advance has already recorded the reward, so a missing panel loses only the display.
    if (reached && panel) {
        panel->SetInfo(*reached, chain);
        co_return;
    }
    chain.GoOn(*this);
}
