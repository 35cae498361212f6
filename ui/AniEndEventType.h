#pragma once
// What an animated object does when its clip reports an end event.

#include <array>

#include "platform/animation/NamedEnumField.h"

enum class AniEndEventType : int {
    None = 0,
    Remove = 1,
    Off = 2,
    Ani = 3,
    StageLoading = 4,
    ResultClear = 5,
};

template <>
struct engine::EnumNames<AniEndEventType> {
    static constexpr std::array names{"None", "Remove",       "Off",
                                      "Ani",  "StageLoading", "ResultClear"};
};
template <>
struct engine::FieldTraits<AniEndEventType> : engine::NamedEnumTraits<AniEndEventType> {};
