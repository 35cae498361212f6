/*
 * Places text in three steps: the UTF-8 is decoded to code points, BreakLines cuts them into index
 * ranges with measured widths, and LayoutText walks a pen along each range. The pen must add
 * kerning and advances just as Advance does, or lines would not match the widths they are aligned
 * by. MeasureText runs the same layout at a whole pixel size and scales the result back to the
 * style's units.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Utf8.h"

namespace engine {

namespace {

struct Line {
    size_t begin = 0;
    size_t end = 0;  // exclusive, without the space or newline that ended it
    int width = 0;
};

// Pen advance from `codes[i - 1]` to after `codes[i]`.
int Advance(Font& font, const std::u32string& codes, size_t i, size_t lineBegin) {
    // A line's first character is not kerned against the end of the line before; this also keeps i
    // - 1 from wrapping at index 0.
    const int kerning = i > lineBegin ? font.Kerning(codes[i - 1], codes[i]) : 0;
    return kerning + font.GetGlyph(codes[i]).advance;
}

int Width(Font& font, const std::u32string& codes, size_t begin, size_t end) {
    int width = 0;
    for (size_t i = begin; i < end; ++i) width += Advance(font, codes, i, begin);
    return width;
}

std::vector<Line> BreakLines(Font& font, const std::u32string& codes, float maxWidth) {
    std::vector<Line> lines;
    size_t begin = 0;
    // The comparison includes the end, so empty text still gives one empty line and "a\n" gives
    // two. LayoutText relies on there being at least one line.
    while (begin <= codes.size()) {
        size_t end = begin;
        size_t lastSpace = std::u32string::npos;
        int width = 0;
        for (; end < codes.size() && codes[end] != U'\n'; ++end) {
            const int next = width + Advance(font, codes, end, begin);
            // With a limit of 50 and 10 per character, "abc defg" goes over at 'e' and breaks at
            // the space, leaving "abc" and "defg". A space never triggers the break, as trailing
            // ones are trimmed, and a word with no space before it on its line runs over the
            // limit.
            if (maxWidth > 0 && static_cast<float>(next) > maxWidth && codes[end] != U' ' &&
                lastSpace != std::u32string::npos) {
                end = lastSpace;
                break;
            }
            if (codes[end] == U' ') lastSpace = end;
            width = next;
        }
        size_t trimmed = end;
        while (trimmed > begin && codes[trimmed - 1] == U' ') --trimmed;
        // Measured again because `width` may still include trimmed spaces or the part of a word
        // that moves to the next line.
        lines.push_back({begin, trimmed, Width(font, codes, begin, trimmed)});
        if (end >= codes.size()) break;
        begin = end + 1;  // past the newline or the space the line broke at
    }
    return lines;
}

}  // namespace

TextBlock LayoutText(Font& font, std::string_view utf8, HorizontalAlign align, float maxWidth,
                     float lineSpacing) {
    TextBlock block;
    const std::u32string codes = DecodeUtf8(utf8);
    const std::vector<Line> lines = BreakLines(font, codes, maxWidth);
    int blockWidth = 0;
    for (const Line& line : lines) blockWidth = std::max(blockWidth, line.width);
    const float lineStep = std::round(static_cast<float>(font.lineHeight()) * lineSpacing);
    block.lineCount = static_cast<int>(lines.size());
    // The last line counts its full height without spacing: three lines of height 20 at spacing
    // 1.5 give 2 * 30 + 20 = 80.
    block.size = {static_cast<float>(blockWidth), lineStep * static_cast<float>(lines.size() - 1) +
                                                      static_cast<float>(font.lineHeight())};
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        // A line of 60 in a block of 100 starts at 20 when centred; rounding keeps the start on a
        // whole pixel.
        float pen = std::round(AlignFactor(align) * static_cast<float>(blockWidth - line.width));
        const float top = lineStep * static_cast<float>(l);
        for (size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) pen += static_cast<float>(font.Kerning(codes[i - 1], codes[i]));
            const Glyph& glyph = font.GetGlyph(codes[i]);
            block.missingCount += glyph.missing ? 1 : 0;
            // A glyph with a negative page is not placed, but its advance below still moves the
            // pen.
            if (glyph.page >= 0) {
                // The block stores a pointer to the glyph, not a copy, so it must not be used
                // after the font's glyphs are gone.
                block.glyphs.push_back(
                    {&glyph, glm::vec2(pen + static_cast<float>(glyph.offset.x),
                                       top + static_cast<float>(glyph.offset.y))});
            }
            pen += static_cast<float>(glyph.advance);
        }
    }
    return block;
}

glm::vec2 MeasureText(std::string_view utf8, const TextStyle& style) {
    const int pixelSize = static_cast<int>(std::lround(style.size));
    Font* font = FontLibrary::Get().FontOfSize(pixelSize);
    if (!font || style.size <= 0.0f) return glm::vec2(0.0f);
    // Bridges the rounded font size and the exact style size: 48.4 units on a 48 pixel font is
    // about 1.008 units per pixel. The wrap width is divided by it and the result multiplied by
    // it.
    const float unitsPerPixel = style.size / static_cast<float>(font->pixelSize());
    const TextBlock block =
        LayoutText(*font, utf8, style.align, style.maxWidth / unitsPerPixel, style.lineSpacing);
    return block.size * unitsPerPixel;
}

}  // namespace engine
