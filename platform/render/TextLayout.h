#pragma once
// Lays text out in a font's pixels: lines broken at '\n' and, given a width,
// at spaces; each line aligned in the block; kerning between letters.

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "platform/render/TextStyle.h"

namespace engine {

class Font;
struct Glyph;

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    glm::vec2 topLeft{0.0f};  // of the glyph's ink, from the block's top left
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;  // only glyphs with ink
    glm::vec2 size{0.0f};
    int lineCount = 0;
    // Characters no face of the font has (each drawn as the font's box).
    int missingCount = 0;
};

// `maxWidth` in the font's pixels (<= 0: no wrapping).
TextBlock LayoutText(Font& font, std::string_view utf8, HorizontalAlign align, float maxWidth,
                     float lineSpacing);

// The size of the block `style` gives the text, in the style's units; zero
// when no font can be opened.
glm::vec2 MeasureText(std::string_view utf8, const TextStyle& style);

}  // namespace engine
