#pragma once
// Plays a switch target's clip by hand, forward or backward from wherever
// it stands, so a switch turned back half way returns from the pose it has
// reached instead of jumping to the end of the clip.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Animation;
}

class SwitchTargetAnim : public engine::Component {
public:
    void Play(bool forward);
    void Stop();

    bool IsPlaying() const { return play; }
    bool PlayForward() const { return playForward; }
    float CurrentTime() const { return currentTime; }
    float AnimLength() const { return animLength; }

    void Awake() override;
    void Update() override;

private:
    // Shows the clip at `currentTime`.
    void ShowCurrent();

    engine::Ref<engine::Animation> animation;
    std::string aniName;
    bool play = false;
    bool playForward = true;
    float animLength = 0.0f;
    float currentTime = 0.0f;
};
