#pragma once
// Easing functions for transitions: each maps progress 0..1 to 0..1 (the
// Back ones go a little past the ends on the way). Written by name in
// content ("OutBack").

#include <array>

#include "platform/animation/NamedEnumField.h"

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack
};

// How far past its end a Back ease swings (about 10 % of the distance).
constexpr float BACK_OVERSHOOT = 1.70158f;

float ApplyEase(Ease ease, float t);

template <>
struct EnumNames<Ease> {
    static constexpr std::array names{
        "Linear", "InQuad",  "OutQuad",   "InOutQuad", "InCubic", "OutCubic", "InOutCubic",
        "InSine", "OutSine", "InOutSine", "InBack",    "OutBack", "InOutBack"};
};
template <>
struct FieldTraits<Ease> : NamedEnumTraits<Ease> {};

}  // namespace engine
