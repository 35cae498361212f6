/*
 * Plays named states by handing their clips to a ClipMixer and remembering the name entered last.
 * Play and CrossFade both go through Enter, and LateUpdate advances the mixer, then moves on to a
 * state's follower once its clip has ended. States are looked up by name each time, so no pointer
 * into the public list is kept between calls.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/TimeModeField.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {
const TypeRegistration<Animator> animatorType("Animator", [](auto& t) {
    t.Field("states", &Animator::states);
    t.Field("defaultState", &Animator::defaultState);
    t.Field("speed", &Animator::speed);
    t.Field("timeMode", &Animator::timeMode);
});
}  // namespace

const AnimatorState* Animator::Find(const std::string& stateName) const {
    for (const AnimatorState& state : states) {
        if (state.name == stateName) return &state;
    }
    return nullptr;
}

bool Animator::Enter(const std::string& stateName, float seconds, float normalizedTime) {
    const AnimatorState* state = Find(stateName);
    if (!state || !state->clip) {
        log::Warning(gameObject().name() + " has no animator state " + stateName);
        return false;
    }
    m_current = stateName;
    m_mixer.CrossFade(state->clip.asset, state->speed * speed, seconds);
    // A backward clip already starts at its end, so the default 0 is not passed on: it would jump
    // that clip to the point where it finishes.
    if (normalizedTime != 0.0f) m_mixer.current()->SetNormalizedTime(normalizedTime);
    return true;
}

bool Animator::Play(const std::string& stateName, float normalizedTime) {
    return Enter(stateName, 0.0f, normalizedTime);
}

bool Animator::CrossFade(const std::string& stateName, float seconds, float normalizedTime) {
    return Enter(stateName, seconds, normalizedTime);
}

float Animator::normalizedTime() const {
    return m_mixer.current() ? m_mixer.current()->totalNormalizedTime() : 0.0f;
}

void Animator::SetSpeed(float newSpeed) {
    speed = newSpeed;
    if (const AnimatorState* state = Find(m_current); state && m_mixer.current()) {
        m_mixer.current()->SetSpeed(state->speed * speed);
    }
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::LateUpdate() {
    // An event handler run by the mixer may destroy this animator, so this reference is checked
    // before any member is read again.
    const Ref<Component> self(this);
    m_mixer.Update(*this, gameObject(), DeltaFor(scene().time(), timeMode));
    // If a handler started another state, the mixer is playing again and the follower is skipped.
    if (!self || m_mixer.playing() || !m_mixer.current() || !m_mixer.current()->finished()) return;
    const AnimatorState* state = Find(m_current);
    if (state && !state->next.empty()) Play(state->next);
}

}  // namespace engine
