#pragma once
// Named states, each playing a clip, switched by name with an optional
// cross-fade: Play("UI_Loading_01"). A state may name the state that
// follows it when its clip (one that does not loop) ends. The default
// state plays each time the animator is enabled, so a popup shown again
// starts over.

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipMixer.h"
#include "platform/animation/TimeMode.h"
#include "platform/scene/Component.h"

namespace engine {

struct AnimatorState {
    std::string name;
    Asset<AnimationClip> clip;
    float speed = 1.0f;
    std::string next;  // played when this state's clip ends; "" stays on its last pose
};

template <>
struct RecordFields<AnimatorState> {
    static constexpr auto members = std::make_tuple(
        std::pair{"name", &AnimatorState::name}, std::pair{"clip", &AnimatorState::clip},
        std::pair{"speed", &AnimatorState::speed}, std::pair{"next", &AnimatorState::next});
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;
    float speed = 1.0f;  // multiplies every state's own speed
    TimeMode timeMode = TimeMode::Game;

    // Switches at once, starting the state's clip at `normalizedTime`;
    // false, with a logged warning, for a state the animator lacks.
    bool Play(const std::string& stateName, float normalizedTime = 0.0f);
    // Fades from the current state's pose to the new state's over `seconds`.
    bool CrossFade(const std::string& stateName, float seconds, float normalizedTime = 0.0f);

    const std::string& currentState() const { return m_current; }
    bool IsInState(const std::string& stateName) const { return m_current == stateName; }
    // Passes of the state's clip completed plus the share of this one
    // (1 and more once a clip that does not loop has ended).
    float normalizedTime() const;
    bool IsInTransition() const { return m_mixer.inFade(); }
    // The current state's share of the pose during a cross-fade (1 outside one).
    float transitionWeight() const { return m_mixer.weight(); }
    void SetSpeed(float newSpeed);

    void OnEnable() override;
    void LateUpdate() override;

private:
    const AnimatorState* Find(const std::string& stateName) const;
    bool Enter(const std::string& stateName, float seconds, float normalizedTime);

    ClipMixer m_mixer;
    std::string m_current;
};

}  // namespace engine
