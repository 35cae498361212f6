#pragma once
// The body language of an enemy while the fist is out.

#include <array>

#include "platform/animation/NamedEnumField.h"

enum class MotionType : int {
    None = 0,
    Idle = 1,
    Scare = 2,
    Dance = 3,
};

template <>
struct engine::EnumNames<MotionType> {
    static constexpr std::array names{"None", "Idle", "Scare", "Dance"};
};
template <>
struct engine::FieldTraits<MotionType> : engine::NamedEnumTraits<MotionType> {};
