/*
 * Holds the tweens of one object and moves them on at each Update. Add first drops a tween on the
 * same property, so two don't write to it in turn. Step uses up the delay, fixes the start value,
 * then blends and writes. Ended tweens leave the list before their callbacks run, so a callback
 * may freely add or stop tweens.
 */
#include "platform/transition/TweenRunner.h"

#include <algorithm>

#include "platform/animation/ObjectProperty.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {
// Registered so that objects with running transitions can still be copied;
// the copy starts with none.
const TypeRegistration<TweenRunner> tweenRunnerType("TweenRunner");
}  // namespace

int TweenRunner::Add(Tween tween) {
    std::erase_if(m_running, [&](const Running& r) { return r.tween.property == tween.property; });
    // Ids count up instead of being reused, so a handle to a replaced tween finds nothing rather
    // than its successor.
    const int id = m_nextId++;
    const std::optional<glm::vec4> from = tween.from;
    m_running.push_back({id, std::move(tween)});
    if (from) SetFrom(id, *from);
    return id;
}

// Once a tween has begun, its start is already fixed in Running, so a later call shows the value
// only until the next step.
void TweenRunner::SetFrom(int id, const glm::vec4& value) {
    Tween* tween = Find(id);
    if (!tween) return;
    tween->from = value;
    WriteProperty(gameObject(), tween->property, value, tween->dimension);
}

Tween* TweenRunner::Find(int id) {
    for (Running& r : m_running) {
        if (r.id == id) return &r.tween;
    }
    return nullptr;
}

void TweenRunner::Stop(int id) {
    std::erase_if(m_running, [id](const Running& r) { return r.id == id; });
}

void TweenRunner::StopAll() {
    m_running.clear();
}

bool TweenRunner::Step(Running& r) {
    float dt = DeltaFor(scene().time(), r.tween.timeMode);
    // Time left over from the wait goes into the motion: with a delay of 0.010 and a step of
    // 0.016, the tween begins 0.006 s in.
    if (r.tween.delay > 0.0f) {
        const float waited = std::min(dt, r.tween.delay);
        r.tween.delay -= waited;
        dt -= waited;
        if (r.tween.delay > 0.0f) return false;
    }
    // The start is read after the delay, so a change made to the property during the wait is taken
    // in.
    if (!r.begun) {
        r.begun = true;
        r.start = r.tween.from ? *r.tween.from : ReadProperty(gameObject(), r.tween.property);
    }
    r.elapsed += dt;
    const Tween& t = r.tween;
    // Tested before the division below, so a tween of 0 seconds goes straight to its target.
    if (r.elapsed >= t.seconds) {
        WriteProperty(gameObject(), t.property, t.to, t.dimension);
        return true;
    }
    const float progress = r.elapsed / t.seconds;
    // The share may pass 1: from 0.8 to 1 with a share of 1.1 gives 1.02, an overshoot.
    const float share = t.curve ? t.curve->Evaluate(progress) : ApplyEase(t.ease, progress);
    WriteProperty(gameObject(), t.property, r.start + (t.to - r.start) * share, t.dimension);
    return false;
}

void TweenRunner::Update() {
    std::vector<std::function<void()>> finished;
    // Callbacks run after the walk, since they may start transitions here.
    for (auto it = m_running.begin(); it != m_running.end();) {
        if (Step(*it)) {
            if (it->tween.onFinished) finished.push_back(std::move(it->tween.onFinished));
            it = m_running.erase(it);
        } else {
            ++it;
        }
    }
    // A callback may destroy this component. The callbacks are in a local list, so the loop can
    // notice that and leave, dropping the rest.
    const Ref<Component> self(this);
    for (const auto& callback : finished) {
        callback();
        if (!self) return;
    }
}

}  // namespace engine
