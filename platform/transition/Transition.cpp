/*
 * Turns short calls into Tween records and hands them to the TweenRunner on the object, adding the
 * runner on first use. What comes back is a handle of a runner reference and an id, not a pointer
 * to the tween. Each handle call looks the tween up again, so it has no effect once the tween has
 * ended or the runner is gone.
 */
#include "platform/transition/Transition.h"

#include "platform/scene/GameObject.h"
#include "platform/transition/TweenRunner.h"

namespace engine {

namespace {
Tween Make(AnimatedProperty property, const glm::vec4& to, int dimension, float seconds,
           Ease ease) {
    Tween tween;
    tween.property = property;
    tween.to = to;
    tween.dimension = dimension;
    tween.seconds = seconds;
    tween.ease = ease;
    return tween;
}
}  // namespace

TweenHandle::TweenHandle(TweenRunner* runner, int id) : m_runner(runner), m_id(id) {}

// Looked up afresh for each call because the runner keeps its tweens in a vector, which moves them
// as others are added or removed. Don't hold the pointer across such a change.
Tween* TweenHandle::tween() const {
    return m_runner ? m_runner->Find(m_id) : nullptr;
}

bool TweenHandle::IsRunning() const {
    return tween() != nullptr;
}

void TweenHandle::Stop() {
    if (m_runner) m_runner->Stop(m_id);
}

// On a tween that has already ended the callback is dropped, not called. Stopping the tween
// discards it uncalled too.
TweenHandle& TweenHandle::OnFinished(std::function<void()> callback) {
    if (Tween* t = tween()) t->onFinished = std::move(callback);
    return *this;
}

// Goes through the runner rather than setting the field, since the value must also be written to
// the object.
TweenHandle& TweenHandle::From(const glm::vec4& value) {
    if (m_runner) m_runner->SetFrom(m_id, value);
    return *this;
}

TweenHandle& TweenHandle::From(glm::vec2 value) {
    return From(glm::vec4(value, 0.0f, 0.0f));
}

TweenHandle& TweenHandle::From(float value) {
    const Tween* t = tween();
    if (!t) return *this;
    // A uniform scale starts from the same value in x and y.
    const bool both = t->property == AnimatedProperty::Scale;
    return From(glm::vec4(value, both ? value : 0.0f, 1.0f, 0.0f));
}

// The runner counts this same field down, so it holds the wait still left.
TweenHandle& TweenHandle::Delay(float seconds) {
    if (Tween* t = tween()) t->delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::RealTime() {
    if (Tween* t = tween()) t->timeMode = TimeMode::Real;
    return *this;
}

TweenHandle& TweenHandle::Curve(AnimationCurve curve) {
    if (Tween* t = tween()) t->curve = std::move(curve);
    return *this;
}

TweenHandle Transition::Move(GameObject& object, const glm::vec3& to, float seconds, Ease ease) {
    return Start(object, Make(AnimatedProperty::Position, glm::vec4(to, 0.0f), 3, seconds, ease));
}

// The 0 given for z is only filler: dimension 2 keeps it from being written.
TweenHandle Transition::Move(GameObject& object, glm::vec2 to, float seconds, Ease ease) {
    return Start(object,
                 Make(AnimatedProperty::Position, glm::vec4(to, 0.0f, 0.0f), 2, seconds, ease));
}

TweenHandle Transition::Scale(GameObject& object, const glm::vec3& to, float seconds, Ease ease) {
    return Start(object, Make(AnimatedProperty::Scale, glm::vec4(to, 0.0f), 3, seconds, ease));
}

TweenHandle Transition::Scale(GameObject& object, float to, float seconds, Ease ease) {
    return Start(object,
                 Make(AnimatedProperty::Scale, glm::vec4(to, to, 1.0f, 0.0f), 2, seconds, ease));
}

TweenHandle Transition::Fade(GameObject& object, float alpha, float seconds, Ease ease) {
    return Start(object, Make(AnimatedProperty::Alpha, glm::vec4(alpha, 0.0f, 0.0f, 0.0f), 1,
                              seconds, ease));
}

// The angle is blended as a plain number, not the short way round: From(350) with a target of 10
// passes through 180 halfway.
TweenHandle Transition::Rotate(GameObject& object, float degrees, float seconds, Ease ease) {
    return Start(object, Make(AnimatedProperty::Rotation, glm::vec4(degrees, 0.0f, 0.0f, 0.0f), 1,
                              seconds, ease));
}

// Nothing is stepped here. The first step comes with the runner's Update, so setters chained on
// the returned handle still count from the beginning.
TweenHandle Transition::Start(GameObject& object, Tween tween) {
    auto* runner = object.GetComponent<TweenRunner>();
    if (!runner) runner = object.AddComponent<TweenRunner>();
    const int id = runner->Add(std::move(tween));
    return {runner, id};
}

void Transition::StopAll(GameObject& object) {
    if (auto* runner = object.GetComponent<TweenRunner>()) runner->StopAll();
}

}  // namespace engine
