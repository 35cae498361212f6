#pragma once
// How a piece of text is drawn. Sizes are in the units of the space it is
// drawn in: reference pixels for UI, world units for world text.

#include <glm/vec4.hpp>

#include "platform/scene/EnumNames.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
template <>
struct EnumNames<HorizontalAlign> {
    static constexpr std::array names{"Left", "Center", "Right"};
};
template <>
struct EnumNames<VerticalAlign> {
    static constexpr std::array names{"Top", "Middle", "Bottom"};
};

struct TextStyle {
    float size = 48.0f;  // the font's em size
    glm::vec4 color{1.0f};
    // Where the anchor point sits on the block of lines; lines are aligned
    // the same way within the block.
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    float maxWidth = 0.0f;  // > 0: lines wrap at spaces to fit
    float lineSpacing = 1.0f;
};

// How far along the block the anchor sits: 0 at the left or top, 1 at the right or bottom.
inline float AlignFactor(HorizontalAlign align) {
    return align == HorizontalAlign::Left ? 0.0f : align == HorizontalAlign::Center ? 0.5f : 1.0f;
}
inline float AlignFactor(VerticalAlign align) {
    return align == VerticalAlign::Top ? 0.0f : align == VerticalAlign::Middle ? 0.5f : 1.0f;
}

}  // namespace engine
