/*
 * Converts colours between hex text and four floats in 0..1. Parsing takes six or eight digits and
 * formatting gives eight, so alpha survives the round trip.
 */
#include "platform/scene/Field.h"

#include <cmath>
#include <cstdio>

namespace engine {

Expected<glm::vec4> ParseColor(const std::string& text) {
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                         text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shapeOk) return Error{R"(expected a colour "#RRGGBB" or "#RRGGBBAA")"};
    glm::vec4 color(1.0f);
    // Seven characters give i = 0, 1, 2 and leave alpha at 1; nine add i = 3. "#FF8000" becomes
    // (1, 128/255, 0, 1).
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        color[static_cast<int>(i)] =
            static_cast<float>(std::stoi(text.substr(1 + i * 2, 2), nullptr, 16)) / 255.0f;
    }
    return color;
}

std::string FormatColor(const glm::vec4& color) {
    char buffer[10];
    auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(color.r), byte(color.g),
                  byte(color.b), byte(color.a));
    return buffer;
}

}  // namespace engine
