#pragma once
// What the fist carries. Pickups in a stage hand one to the fist; content
// writes it by name ("Drill").

#include <array>

#include "platform/animation/NamedEnumField.h"

enum class WeaponType : int {
    None = 0,
    Punch = 1,
    Drill = 2,
    Glove = 3,
    Hand = 4,
};

template <>
struct engine::EnumNames<WeaponType> {
    static constexpr std::array names{"None", "Punch", "Drill", "Glove", "Hand"};
};
template <>
struct engine::FieldTraits<WeaponType> : engine::NamedEnumTraits<WeaponType> {};
