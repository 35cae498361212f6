#pragma once
// Which side of an enemy holds its shield.

#include <array>

#include "platform/animation/NamedEnumField.h"

enum class ShieldDirection : int {
    None = 0,
    Right = 1,
    Left = 2,
};

template <>
struct engine::EnumNames<ShieldDirection> {
    static constexpr std::array names{"None", "Right", "Left"};
};
template <>
struct engine::FieldTraits<ShieldDirection> : engine::NamedEnumTraits<ShieldDirection> {};
