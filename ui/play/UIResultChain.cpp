/*
 * Runs the steps that follow a clear in a fixed order, each as a routine that is handed this
 * chain. A step passes control on through GoOn, and a closing popup re-enters through StartAt with
 * the link it wants; both look up an index and end in Run. Init stops whatever is still pending.
 */
#include "ui/play/UIResultChain.h"

#include <algorithm>

#include "game/LayoutShow.h"
#include "platform/scene/Field.h"
#include "ui/UIPlay.h"
#include "ui/play/steps/ClearRewardStep.h"
#include "ui/play/steps/GoldOfferStep.h"
#include "ui/play/steps/GroupClearStep.h"
#include "ui/play/steps/ModeUnlockStep.h"
#include "ui/play/steps/ShopOfferStep.h"

namespace {
const engine::TypeRegistration<UIResultChain> uiResultChainRegistration(
    "UIResultChain", [](auto& t) {
        t.Field("m_uiClearRewardInfo", &UIResultChain::m_uiClearRewardInfo);
        t.Field("uiGroupClearPopup", &UIResultChain::uiGroupClearPopup);
        t.Field("uiModeUnLockPopup", &UIResultChain::uiModeUnLockPopup);
        t.Field("uiModeFreeUnLockPopup", &UIResultChain::uiModeFreeUnLockPopup);
        t.Field("uiModePrincessUnLockPopup", &UIResultChain::uiModePrincessUnLockPopup);
        t.Field("uiModeFreePrincessUnLockPopup", &UIResultChain::uiModeFreePrincessUnLockPopup);
        t.Field("uiChallengeModeFreeUnLockPopup", &UIResultChain::uiChallengeModeFreeUnLockPopup);
    });
}  // namespace

UIResultChain::UIResultChain() {
    // The order here is the order of play. The clear-reward panel re-enters at ModeUnlock by name,
    // so a step inserted between these two would be skipped whenever that panel closes.
    m_steps.push_back(std::make_unique<ClearRewardStep>());
    m_steps.push_back(std::make_unique<ModeUnlockStep>());
    m_steps.push_back(std::make_unique<GroupClearStep>());
    m_steps.push_back(std::make_unique<ShopOfferStep>());
    m_steps.push_back(std::make_unique<GoldOfferStep>());
}

UIResultChain::~UIResultChain() = default;

void UIResultChain::Init() {
    // A link still waiting would show its popup over the next stage.
    StopAllRoutines();
    for (const auto* popup : {&m_uiClearRewardInfo, &uiGroupClearPopup, &uiModeUnLockPopup,
                              &uiModeFreeUnLockPopup, &uiModePrincessUnLockPopup,
                              &uiModeFreePrincessUnLockPopup, &uiChallengeModeFreeUnLockPopup}) {
        layoutshow::Show(*popup, false);
    }
}

void UIResultChain::Begin() {
    Run(0);
}

void UIResultChain::StartAt(ResultLink link) {
    const auto found = std::find_if(m_steps.begin(), m_steps.end(),
                                    [link](const auto& step) { return step->Link() == link; });
    // A link that no step answers to starts nothing.
    if (found != m_steps.end()) Run(static_cast<size_t>(found - m_steps.begin()));
}

void UIResultChain::GoOn(const ResultStep& step) {
    // Matched by address, so the step must be one this chain owns; a copy would not be found and
    // the chain would stop.
    const auto found = std::find_if(m_steps.begin(), m_steps.end(),
                                    [&step](const auto& each) { return each.get() == &step; });
    // The step at index 1 leads to index 2. The last one, at index 4, leads to 5, which Run turns
    // down, and that is how the chain ends.
    if (found != m_steps.end()) Run(static_cast<size_t>(found - m_steps.begin()) + 1);
}

void UIResultChain::Run(size_t index) {
    if (index < m_steps.size()) (void)StartRoutine(m_steps[index]->Run(*this));
}

bool UIResultChain::ShowPopup(const engine::Ref<engine::GameObject>& popup) {
    // A false result tells the step that no popup will close and re-enter the chain, so it has to
    // go on by itself.
    if (!popup) return false;
    popup->SetActive(true);
    return true;
}

UIPlay* UIResultChain::Play() const {
    // Looks on the chain's own game object, so the UIPlay has to sit beside it there to be found.
    return gameObject().GetComponent<UIPlay>();
}
