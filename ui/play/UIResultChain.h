#pragma once
// The popups that follow a clear, one after the other: the clear-reward
// track, the next mode's unlock, the group clear and the shop offer, and
// last the gold-multiplying offer, which also opens the result buttons.
// Each link either shows its popup (whose closing re-enters the chain at a
// link) or goes straight on, in the same frame.
//
// The popups are optional layout references: a link whose popup the layout
// lacks still makes its decision (and saves what it decides) and then goes
// straight on, as a link with nothing to show does.

#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/play/steps/ResultStep.h"

class UIPlay;

class UIResultChain : public engine::Component {
public:
    // Seconds a link waits before it shows its popup.
    static constexpr float POPUP_WAIT = 0.5f;

    UIResultChain();
    ~UIResultChain() override;

    // With the play screen: the chain stopped and its popups hidden.
    void Init();
    // From the first link.
    void Begin();
    // From `link`, as the popup before it starts it when it closes.
    void StartAt(ResultLink link);
    // The link after `step`.
    void GoOn(const ResultStep& step);

    // Shows `popup`; false when the layout lacks it.
    static bool ShowPopup(const engine::Ref<engine::GameObject>& popup);
    // The play screen the chain belongs to, or none.
    UIPlay* Play() const;

    // Layout: popups of other screens; any may be absent.
    engine::Ref<engine::GameObject> m_uiClearRewardInfo;
    engine::Ref<engine::GameObject> uiGroupClearPopup;
    engine::Ref<engine::GameObject> uiModeUnLockPopup;
    engine::Ref<engine::GameObject> uiModeFreeUnLockPopup;
    engine::Ref<engine::GameObject> uiModePrincessUnLockPopup;
    engine::Ref<engine::GameObject> uiModeFreePrincessUnLockPopup;
    engine::Ref<engine::GameObject> uiChallengeModeFreeUnLockPopup;

private:
    void Run(size_t index);

    std::vector<std::unique_ptr<ResultStep>> m_steps;
};
