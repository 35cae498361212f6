/*
 * Checks JSON numbers as doubles, before anything is narrowed to float.
 */
#include "platform/util/JsonNumbers.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

Expected<float> ReadJsonNumber(const nlohmann::json& j, float limit) {
    if (!j.is_number()) return Error{"expected a number"};
    const double number = j.get<double>();
    // NaN compares false with the limit, so it needs the finite test.
    if (!std::isfinite(number) || std::abs(number) > limit)
        return Error{fmt::format("the number is out of range (at most {} either way)", limit)};
    return static_cast<float>(number);
}

bool JsonNumbersWithin(const nlohmann::json& j, float low, float high) {
    if (j.is_number()) {
        const double number = j.get<double>();
        return number >= low && number <= high;
    }
    // With bounds 0 to 5, [1, [2, 9]] fails at the inner 9, while an empty array or a string
    // passes.
    if (!j.is_array()) return true;
    for (const nlohmann::json& item : j) {
        if (!JsonNumbersWithin(item, low, high)) return false;
    }
    return true;
}

}  // namespace engine
