/*
 * Pauses the chain on the shop popup at a few fixed positions, or passes straight on when a
 * condition fails.
 */
#include "ui/play/steps/ShopOfferStep.h"

#include <algorithm>
#include <iterator>

#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/play/UIResultChain.h"

engine::Routine ShopOfferStep::Run(UIResultChain& chain) {
    const StageManager& stages = *StageManager::instance();
    const int stageNo = stages.CurrentStageNo();
    const bool shopStage =
        std::find(std::begin(SHOP_STAGES), std::end(SHOP_STAGES), stageNo) != std::end(SHOP_STAGES);
    // All four conditions are needed: position 10 of eliminate qualifies, position 11 does not,
    // nor does position 10 of another mode.
    if (UserDataManager::instance()->BuyAllBundle() == 0 && GameManager::instance()->IsInApp() &&
        IsMode(stages.CurrentModeNo(), GameMode::Eliminate) && shopStage) {
        co_await engine::WaitSeconds(UIResultChain::POPUP_WAIT);
        engine::GameObject* shop =
            UIManager::IsInstance() ? UIManager::instance()->UiShopPopup() : nullptr;
        // Its closing opens the gold offer.
        if (shop) {
            shop->SetActive(true);
            co_return;
        }
    }
    // Also reached after the wait when there is no shop popup, so the chain still gets to the gold
    // offer.
    chain.GoOn(*this);
}
