#include "ui/play/steps/ClearRewardStep.h"

#include "data/user/UserDataManager.h"
#include "game/LayoutShow.h"
#include "ui/play/UIResultChain.h"

engine::Routine ClearRewardStep::Run(UIResultChain& chain) {
    if (UserDataManager::instance()->GetRewardIndex() == 0) {
        layoutshow::Show(chain.m_uiClearRewardInfo, false);
        chain.GoOn(*this);
        co_return;
    }
    co_await engine::WaitSeconds(CLEAR_REWARD_WAIT);
    if (UIResultChain::ShowPopup(chain.m_uiClearRewardInfo)) co_return;
    chain.GoOn(*this);
}
