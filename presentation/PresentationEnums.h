/*
 * Defines the shared enumerations and, for each, a table of the names that content uses. A table
 * is indexed by the enumerator's number, so the values must run from 0 without gaps and the names
 * must stand in the same order. NameOf reads these tables to turn a value back into its name.
 */
#pragma once
// The enumerations of the presentation services that actors, stages and
// screens share. Content writes them by name ("BloodDrip", "Text_Bubble").

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/animation/NamedEnumField.h"

enum class EffectType : int {
    PunchExplosion = 0,
    MissileExplosion = 1,
    BombExplosion = 2,
    BloodExplosion = 3,
    BloodDrip = 4,
    ShieldExplosion = 5,
    HeadExplosion = 6,
    GloveExplosion = 7,
    DieWater = 8,
};

enum class SoundType : int {
    None = 0,
    Button = 1,
    DieEnemy = 2,
    WeaponDrill = 3,
    Win = 4,
    Fail = 5,
    Rolling = 6,
};

enum class FacialType : int {
    None = 0,
    Smile = 1,
    Angry = 2,
    Die = 3,
    Launch = 4,
    Scare = 5,
    CryPrincess = 6,
    SmilePrincess = 7,
};

// How a stage's localised text is shown: plain, or in a speech bubble.
enum class LocalizeUITextType : int {
    Text = 0,
    Text_Bubble = 1,
};

// A new effect needs its name at the matching position here: DieWater is 8, so it is the ninth
// name. A name out of place would shift the meaning of those after it.
template <>
struct engine::EnumNames<EffectType> {
    static constexpr std::array names{"PunchExplosion", "MissileExplosion", "BombExplosion",
                                      "BloodExplosion", "BloodDrip",        "ShieldExplosion",
                                      "HeadExplosion",  "GloveExplosion",   "DieWater"};
};
template <>
struct engine::FieldTraits<EffectType> : engine::NamedEnumTraits<EffectType> {};

template <>
struct engine::EnumNames<SoundType> {
    static constexpr std::array names{"None", "Button", "DieEnemy", "WeaponDrill",
                                      "Win",  "Fail",   "Rolling"};
};
template <>
struct engine::FieldTraits<SoundType> : engine::NamedEnumTraits<SoundType> {};

template <>
struct engine::EnumNames<FacialType> {
    static constexpr std::array names{"None",   "Smile", "Angry",       "Die",
                                      "Launch", "Scare", "CryPrincess", "SmilePrincess"};
};
template <>
struct engine::FieldTraits<FacialType> : engine::NamedEnumTraits<FacialType> {};

template <>
struct engine::EnumNames<LocalizeUITextType> {
    static constexpr std::array names{"Text", "Text_Bubble"};
};
template <>
struct engine::FieldTraits<LocalizeUITextType> : engine::NamedEnumTraits<LocalizeUITextType> {};

// The name content uses for a value ("BloodDrip"); "?" outside the list.
template <class E>
std::string_view NameOf(E value) {
    const auto& names = engine::EnumNames<E>::names;
    // A negative value becomes a huge unsigned index, so the single comparison below covers both
    // ends. For EffectType, 8 gives "DieWater" and 9 gives "?".
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? std::string_view(names[index]) : std::string_view("?");
}
