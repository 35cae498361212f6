/*
 * Checks how text becomes positioned glyphs: decoding UTF-8, choosing a face and caching each
 * glyph in an atlas page, then breaking and aligning lines. Expected positions are derived from
 * the font's own line height and advances or from a first layout, not written as pixel values, so
 * the layout tests do not depend on which typeface is found. The fixture needs a font on the
 * machine and fails each of its tests without one.
 */
#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"
#include "platform/render/Utf8.h"

namespace rendertest {
namespace {

using engine::HorizontalAlign;

class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the font without
    // checking it. The pointer is borrowed from the library and is not freed here.
    void SetUp() override {
        font = engine::FontLibrary::Get().FontOfSize(32);
        ASSERT_NE(font, nullptr) << "no font file found";
    }
    engine::Font* font = nullptr;
};

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndAtSpacesBeyondTheWidth) {
    // A width of 0 means no limit, which gives the text's natural width. Seventy percent of that
    // then forces exactly one break, whatever the font.
    const auto one = engine::LayoutText(*font, "stars and coins", HorizontalAlign::Left, 0, 1);
    EXPECT_EQ(one.lineCount, 1);
    const auto wrapped =
        engine::LayoutText(*font, "stars and coins", HorizontalAlign::Left, one.size.x * 0.7f, 1);
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, one.size.x * 0.7f);
    EXPECT_NEAR(wrapped.size.y - one.size.y, static_cast<float>(font->lineHeight()), 1.0f);
    const auto broken = engine::LayoutText(*font, "a\n\nb\n", HorizontalAlign::Left, 0, 1);
    EXPECT_EQ(broken.lineCount, 4) << "empty lines count, a final newline starts one";
    EXPECT_EQ(broken.glyphs.size(), 2u);
    // Both lines hold the same letter, so its offset within the line cancels out and only the line
    // step remains: a line height of 40 would give 60.
    const auto spaced = engine::LayoutText(*font, "a\na", HorizontalAlign::Left, 0, 1.5f);
    EXPECT_NEAR(spaced.glyphs[1].topLeft.y - spaced.glyphs[0].topLeft.y, font->lineHeight() * 1.5f,
                2.0f);
}

TEST_F(TextLayoutTest, AWordLongerThanTheWidthStaysWhole) {
    const auto block = engine::LayoutText(*font, "Glimrath", HorizontalAlign::Left, 10, 1);
    EXPECT_EQ(block.lineCount, 1);
    EXPECT_GT(block.size.x, 10.0f);
}

TEST_F(TextLayoutTest, AlignmentShiftsShortLinesWithinTheBlock) {
    const char* text = "W\nWWWW";
    const auto left = engine::LayoutText(*font, text, HorizontalAlign::Left, 0, 1);
    const auto centre = engine::LayoutText(*font, text, HorizontalAlign::Center, 0, 1);
    const auto right = engine::LayoutText(*font, text, HorizontalAlign::Right, 0, 1);
    // The first line is three advances shorter than the second. Centring shifts it by half of
    // that, 1.5 advances, and right alignment by all 3. Newlines place no glyph, so index 1 is the
    // start of the second line.
    const auto advance = static_cast<float>(font->GetGlyph(U'W').advance);
    EXPECT_NEAR(centre.glyphs[0].topLeft.x - left.glyphs[0].topLeft.x, advance * 1.5f, 1.0f);
    EXPECT_NEAR(right.glyphs[0].topLeft.x - left.glyphs[0].topLeft.x, advance * 3.0f, 1.0f);
    EXPECT_EQ(centre.glyphs[1].topLeft, left.glyphs[1].topLeft)
        << "the longest line fills the block";
}

TEST_F(TextLayoutTest, GlyphsAreCachedInTheAtlasWithTheirInk) {
    const engine::Glyph& a = font->GetGlyph(U'A');
    // Comparing addresses shows that the second request returns the cached glyph instead of making
    // another.
    EXPECT_EQ(&a, &font->GetGlyph(U'A'));
    ASSERT_GE(a.page, 0);
    const engine::Texture& page = font->page(a.page);
    // Some of the glyph's pixels are inked, and the padding around it is clear.
    int inked = 0;
    for (int y = 0; y < a.atlasRect.height; ++y) {
        for (int x = 0; x < a.atlasRect.width; ++x)
            inked += page.Pixel(a.atlasRect.x + x, a.atlasRect.y + y)[3] > 0;
    }
    EXPECT_GT(inked, a.atlasRect.width * a.atlasRect.height / 5);
    // Right() is the first column past the glyph. It must be clear so that smooth sampling at the
    // edge picks up nothing from a neighbour.
    EXPECT_EQ(page.Pixel(a.atlasRect.Right(), a.atlasRect.y)[3], 0);
    EXPECT_EQ(font->GetGlyph(U' ').page, -1) << "a space has no ink";
    EXPECT_GT(font->GetGlyph(U' ').advance, 0);
}

TEST_F(TextLayoutTest, HangulComesFromTheFallbackFaceOnTheTypefacesBaseline) {
    ASSERT_FALSE(engine::FontLibrary::FindFallbackFaces().empty())
        << "no CJK font installed (tools/install-deps)";
    // Face 0 is the typeface itself; fallback faces have higher numbers.
    EXPECT_EQ(font->GetGlyph(U'H').face, 0) << "Latin from the typeface itself";
    const auto block = engine::LayoutText(*font, "H스H", HorizontalAlign::Left, 0, 1);
    EXPECT_EQ(block.missingCount, 0);
    ASSERT_EQ(block.glyphs.size(), 3u);
    const engine::Glyph& hangul = *block.glyphs[1].glyph;
    EXPECT_GT(hangul.face, 0);
    EXPECT_FALSE(hangul.missing);
    EXPECT_EQ(block.size.y, static_cast<float>(font->lineHeight()))
        << "the line keeps the typeface's height";
    // '스' ends in a flat stroke on the baseline, as 'H' does; a fallback
    // face with a taller ascent would sit lower without the shift.
    auto bottom = [](const engine::PlacedGlyph& placed) {
        return placed.topLeft.y + static_cast<float>(placed.glyph->atlasRect.height);
    };
    EXPECT_NEAR(bottom(block.glyphs[1]), bottom(block.glyphs[0]), font->pixelSize() * 0.1f);
    EXPECT_GT(block.glyphs[1].topLeft.y, 0.0f) << "inside the line";
    EXPECT_GT(block.glyphs[2].topLeft.x, block.glyphs[1].topLeft.x + hangul.atlasRect.width - 1)
        << "the pen moves on by the Hangul advance";
}

TEST_F(TextLayoutTest, ACharacterNoFaceHasCountsAsMissingAndShowsTheBox) {
    // The last private-use code point: no typeface draws one.
    const auto block = engine::LayoutText(*font, "a\U0010FFFDb", HorizontalAlign::Left, 0, 1);
    EXPECT_EQ(block.missingCount, 1);
    const engine::Glyph& box = font->GetGlyph(U'\U0010FFFD');
    EXPECT_TRUE(box.missing);
    EXPECT_EQ(box.face, 0);
    EXPECT_GT(box.advance, 0) << "the box still takes room";
}

// Sizes go to a nearby class in either direction, 61 down to 60 and 63 up to 64, so close sizes
// can share a face. Values beyond the limits are clamped to them.
TEST(FontLibrary, LargeSizesShareCoarserFaces) {
    EXPECT_EQ(engine::FontLibrary::SizeClass(20), 20);
    EXPECT_EQ(engine::FontLibrary::SizeClass(1), engine::FontLibrary::MIN_PIXEL_SIZE);
    EXPECT_EQ(engine::FontLibrary::SizeClass(61), 60);
    EXPECT_EQ(engine::FontLibrary::SizeClass(63), 64);
    EXPECT_EQ(engine::FontLibrary::SizeClass(200), 208);
    EXPECT_EQ(engine::FontLibrary::SizeClass(100000), engine::FontLibrary::MAX_PIXEL_SIZE);
}

// The four characters take one, two, three and four bytes. In malformed input each bad byte yields
// its own U+FFFD, so the overlong pair gives two and the encoded surrogate three, and decoding
// resumes at the next byte, as the z shows.
TEST(Utf8, DecodesTextAndMarksMalformedBytes) {
    EXPECT_EQ(engine::DecodeUtf8("Aé€😀"), (std::u32string{U'A', U'é', U'€', U'😀'}));
    EXPECT_EQ(engine::DecodeUtf8("a\xC3"), (std::u32string{U'a', 0xFFFD})) << "cut short";
    EXPECT_EQ(engine::DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD})) << "overlong";
    EXPECT_EQ(engine::DecodeUtf8("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}))
        << "surrogate";
    EXPECT_EQ(engine::DecodeUtf8("\xFFz"), (std::u32string{0xFFFD, U'z'}));
}

}  // namespace
}  // namespace rendertest
