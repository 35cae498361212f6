#pragma once
// TimeMode as a named field ("Game" or "Real").

#include <array>

#include "platform/animation/NamedEnumField.h"
#include "platform/animation/TimeMode.h"

namespace engine {

template <>
struct EnumNames<TimeMode> {
    static constexpr std::array names{"Game", "Real"};
};
template <>
struct FieldTraits<TimeMode> : NamedEnumTraits<TimeMode> {};

}  // namespace engine
