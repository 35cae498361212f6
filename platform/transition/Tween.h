#pragma once
// One running transition of one property of an object, from a value to a
// value over a time with an ease (or a curve). It ends exactly on its
// target value and then calls its finished callback once.

#include <functional>
#include <glm/vec4.hpp>
#include <optional>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Ease.h"
#include "platform/animation/TimeMode.h"

namespace engine {

struct Tween {
    AnimatedProperty property = AnimatedProperty::Position;
    glm::vec4 to{0.0f};
    std::optional<glm::vec4> from;  // none: the value the property has when the tween starts
    int dimension = 3;              // 2 leaves the z of a position or scale alone
    float seconds = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    std::optional<AnimationCurve> curve;  // replaces the ease: progress 0..1 to share 0..1
    TimeMode timeMode = TimeMode::Game;
    std::function<void()> onFinished;
};

}  // namespace engine
