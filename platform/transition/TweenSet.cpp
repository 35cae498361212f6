/*
 * Starts authored entries by name as tweens and keeps their handles, so that a name can be stopped
 * or asked about later. Play ends any earlier run of the name, builds a Tween from each matching
 * entry and starts it through Transition. The tweens themselves live in the object's TweenRunner,
 * so any other tween started there on the same property replaces the one from this set.
 */
#include "platform/transition/TweenSet.h"

#include <memory>

#include "platform/animation/ObjectProperty.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

const TypeRegistration<TweenSet> tweenSetType("TweenSet", [](auto& t) {
    t.Field("transitions", &TweenSet::transitions);
    t.Field("playOnEnable", &TweenSet::playOnEnable);
});

AnimatedProperty PropertyOf(TweenKind kind) {
    switch (kind) {
        case TweenKind::Move:
            return AnimatedProperty::Position;
        case TweenKind::Scale:
            return AnimatedProperty::Scale;
        case TweenKind::Fade:
            return AnimatedProperty::Alpha;
        case TweenKind::Rotate:
            return AnimatedProperty::Rotation;
    }
    return AnimatedProperty::Position;
}

bool UsesVector(TweenKind kind) {
    return kind == TweenKind::Move || kind == TweenKind::Scale;
}

Tween Build(const TweenSpec& spec, const GameObject& object) {
    Tween tween;
    tween.property = PropertyOf(spec.kind);
    const bool vector = UsesVector(spec.kind);
    tween.dimension = vector ? 2 : 1;
    tween.to = vector ? glm::vec4(spec.to, 0.0f, 0.0f) : glm::vec4(spec.toValue, 0.0f, 0.0f, 0.0f);
    if (spec.useFrom) {
        tween.from =
            vector ? glm::vec4(spec.from, 0.0f, 0.0f) : glm::vec4(spec.fromValue, 0.0f, 0.0f, 0.0f);
    }
    // The target is fixed here, when Play builds the tween, not after its delay. With `from` 10
    // and `to` 5 it is 15; without `from`, the property's present value is the base.
    if (spec.relative) tween.to += tween.from ? *tween.from : ReadProperty(object, tween.property);
    tween.seconds = spec.seconds;
    tween.delay = spec.delay;
    tween.ease = spec.ease;
    tween.timeMode = spec.timeMode;
    return tween;
}

}  // namespace

bool TweenSet::Play(const std::string& name, std::function<void()> onFinished) {
    // A restart cuts off the run in progress, whose callback is then not called.
    Stop(name);
    int count = 0;
    // Counted ahead because the countdown needs the full number before the first entry starts.
    for (const TweenSpec& spec : transitions) count += spec.name == name ? 1 : 0;
    if (count == 0) {
        log::Warning(gameObject().name() + " has no transition " + name);
        return false;
    }
    // The group's callback waits for the last of its entries.
    auto left = std::make_shared<int>(count);
    auto done = std::make_shared<std::function<void()>>(std::move(onFinished));
    for (const TweenSpec& spec : transitions) {
        if (spec.name != name) continue;
        TweenHandle handle = Transition::Start(gameObject(), Build(spec, gameObject()));
        // Two entries count 2, 1, 0, and the second to finish runs the callback. An entry that is
        // stopped or replaced never counts down, so the group's callback then stays uncalled. The
        // shared pointers keep the count alive without relying on this component.
        handle.OnFinished([left, done] {
            if (--*left == 0 && *done) (*done)();
        });
        m_started.push_back({name, handle});
    }
    return true;
}

void TweenSet::Stop(const std::string& name) {
    for (Started& s : m_started) {
        if (s.name == name) s.handle.Stop();
    }
    // Also clears out ended handles of other names, so the list doesn't grow with each Play.
    std::erase_if(m_started, [&](Started& s) { return s.name == name || !s.handle.IsRunning(); });
}

// True while at least one entry of the name is left, including one still waiting out its delay.
bool TweenSet::IsPlaying(const std::string& name) const {
    for (const Started& s : m_started) {
        if (s.name == name && s.handle.IsRunning()) return true;
    }
    return false;
}

void TweenSet::OnEnable() {
    if (!playOnEnable.empty()) Play(playOnEnable);
}

}  // namespace engine
