#pragma once
// Which parts of a stick's deflection count: both, or only one axis (the
// other part is cleared). Content writes them by name ("Horizontal").

#include <array>

#include "platform/animation/NamedEnumField.h"

enum class AxisOptions : int { Both = 0, Horizontal = 1, Vertical = 2 };

template <>
struct engine::EnumNames<AxisOptions> {
    static constexpr std::array names{"Both", "Horizontal", "Vertical"};
};
template <>
struct engine::FieldTraits<AxisOptions> : engine::NamedEnumTraits<AxisOptions> {};
