#pragma once
// What a switch does to its targets when it acts. Content writes it by
// name ("HingeUseMotor"); the names, spelling included, are the stages'.

#include <array>

#include "platform/animation/NamedEnumField.h"

enum class SwitchType : int {
    None = 0,
    Ani = 1,
    Move = 2,
    Destory = 3,
    Bomb = 4,
    JointDisconnect = 5,
    JointDisconnectSplit = 6,
    RigBodyTypeDynamic = 7,
    RigBodyTypeKinematic = 8,
    HingeUseMotor = 9,
    HingeDisconnect = 10,
};

template <>
struct engine::EnumNames<SwitchType> {
    static constexpr std::array names{"None",
                                      "Ani",
                                      "Move",
                                      "Destory",
                                      "Bomb",
                                      "JointDisconnect",
                                      "JointDisconnectSplit",
                                      "RigBodyTypeDynamic",
                                      "RigBodyTypeKinematic",
                                      "HingeUseMotor",
                                      "HingeDisconnect"};
};
template <>
struct engine::FieldTraits<SwitchType> : engine::NamedEnumTraits<SwitchType> {};
