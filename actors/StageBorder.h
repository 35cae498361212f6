#pragma once
// Which edge of the stage a wall closes. Content writes it by name on the
// four border walls; walls inside the stage are pieces of its puzzle and
// have none.

#include <array>

#include "platform/animation/NamedEnumField.h"

enum class StageBorder : int {
    None = 0,
    Left = 1,
    Right = 2,
    Bottom = 3,
    Top = 4,
};

template <>
struct engine::EnumNames<StageBorder> {
    static constexpr std::array names{"None", "Left", "Right", "Bottom", "Top"};
};
template <>
struct engine::FieldTraits<StageBorder> : engine::NamedEnumTraits<StageBorder> {};
