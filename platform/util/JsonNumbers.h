#pragma once
// Numbers read from files the game does not control (prefabs, input files,
// records): a JSON number is checked against the type it is read into, so a
// hostile value is an error naming it rather than undefined behaviour.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/base/Expected.h"

namespace engine {

// No position, size or offset the game's files hold comes near this (they
// are at most a few thousand, in world units or reference pixels); a larger
// one (1e300) would reach Box2D as infinity, or as a size past its reach.
inline constexpr float WORLD_NUMBER_LIMIT = 1e6f;

// A JSON number as a float within `limit` either way (by default any finite
// float), or why it is not one.
Expected<float> ReadJsonNumber(const nlohmann::json& j,
                               float limit = std::numeric_limits<float>::max());

// Whether every number in `j` (a number, or arrays of them at any depth)
// lies within [low, high]; anything else is left to the field's own read.
bool JsonNumbersWithin(const nlohmann::json& j, float low, float high);

// A JSON whole number that fits V, or why it is not one.
template <class V>
Expected<V> ReadJsonInteger(const nlohmann::json& j) {
    if (!j.is_number_integer()) return Error{"expected an integer"};
    const Error outOfRange{"the integer is out of range"};
    if (j.is_number_unsigned()) {
        const auto number = j.get<std::uint64_t>();
        if (!std::in_range<V>(number)) return outOfRange;
        return static_cast<V>(number);
    }
    const auto number = j.get<std::int64_t>();
    if (!std::in_range<V>(number)) return outOfRange;
    return static_cast<V>(number);
}

}  // namespace engine
