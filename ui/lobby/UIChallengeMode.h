#pragma once
// The challenge mode's card in the lobby's mode list: the prize's picture,
// the share of the challenge set cleared and, while the mode is locked, a
// cover with a button that unlocks it for a rewarded ad. Its play button
// (and the mode list's requests for mode 3) open the challenge popup.

#include <vector>

#include "platform/base/Signal.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UIChallengeModePopup;

class UIChallengeMode : public engine::Component {
public:
    // Hides the popup; listens to the mode list and to the saved challenge state.
    void Awake() override;
    void SetModeInfo();
    void UnLockModeAds_OnClick();
    // Opens the popup when the mode is unlocked; nothing while it is locked.
    void Play_OnClick();
    void RefreshPopup();

    UIChallengeModePopup* UiChallengeModePopup() const { return uiChallengeModePopup.Get(); }
    bool IsUnLock() const { return isUnLock; }
    bool IsUnlockAdPending() const { return isChallengeUnLockAdsClick; }
    const std::vector<int>& StageIndexs() const { return stageIndexs; }

    // Layout.
    engine::Ref<engine::Image> image_Reward;
    engine::Ref<engine::Image> image_RewardLocked;
    engine::Ref<engine::Image> image_RewardGauge;
    engine::Ref<engine::Text> text_RewardGauge;
    engine::Ref<engine::GameObject> locked;
    engine::Ref<UIChallengeModePopup> uiChallengeModePopup;

private:
    void OnUnlockReward(int result);

    bool isChallengeUnLockAdsClick = false;
    bool isUnLock = false;
    std::vector<int> stageIndexs;
    engine::Signal<>::Connection m_play;
    engine::Signal<>::Connection m_info;
    engine::Signal<>::Connection m_changed;
    engine::Signal<>::Connection m_skipped;
};
