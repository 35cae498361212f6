#pragma once
// The announcement, after a clear, that the base room is open: visit it
// with a gold bonus for a rewarded advertisement, or go on.

#include <string>

#include "platform/animation/AnimationTargets.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/Ref.h"

namespace engine {
class Text;
}  // namespace engine

class UIBaseUnlockPopup : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<engine::Text> rewardGold;

    void Awake() override;
    // The opening clip reached its end.
    void EndEvent(int value);
    void OnAnimationEvent(const std::string& function, int value) override;
    void PlayUnLockMode_OnClick();
    void Close_OnClick();

    bool IsAddGoldGet() const { return isAddGoldGet; }

private:
    bool isAddGoldGet = false;
};
