// Pictures shrunk by a whole factor average every pixel they cover, weighed
// by alpha; the software renderer draws a picture drawn far smaller than its
// pixels from such a copy, kept up to date with the picture.

#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "platform/render/PictureShrink.h"
#include "platform/render/Texture.h"

namespace rendertest {
namespace {

using engine::IntRect;

glm::u8vec4 ShrunkPixel(const engine::ShrunkPicture& shrunk, int x, int y) {
    const std::uint8_t* p =
        shrunk.rgba.data() + (static_cast<std::size_t>(y) * shrunk.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(PictureShrink, EachPixelIsTheAlphaWeighedMeanOfItsBlock) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> pixels;  // 2x2, or 3x1 for the edge
        int width;
        int height;
        glm::u8vec4 expected;  // the first shrunk pixel
    };
    const Case cases[] = {
        {"opaque colours average",
         {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255},
         2,
         2,
         {128, 128, 128, 255}},
        {"a clear pixel's colour weighs nothing",
         {200, 40, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         2,
         2,
         {200, 40, 0, 64}},
        {"half-clear pixels weigh half",
         {100, 0, 0, 255, 0, 200, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0},
         2,
         2,
         {67, 67, 0, 96}},
        {"all clear stays clear black", std::vector<std::uint8_t>(16, 0), 2, 2, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto shrunk =
            engine::ShrinkPicture(c.pixels.data(), c.width, c.height, c.width * 4, 2, {0, 0, 1, 1});
        ASSERT_EQ(shrunk.width, 1) << c.what;
        EXPECT_EQ(ShrunkPixel(shrunk, 0, 0), c.expected) << c.what;
    }
    // A 3x1 picture: the last block holds one pixel, which is its mean.
    const std::vector<std::uint8_t> row{0, 0, 0, 255, 0, 0, 0, 255, 90, 30, 10, 255};
    const auto edge = engine::ShrinkPicture(row.data(), 3, 1, 12, 2, {0, 0, 2, 1});
    EXPECT_EQ(ShrunkPixel(edge, 1, 0), glm::u8vec4(90, 30, 10, 255));
}

TEST(PictureShrink, HalvingGivesTheMeanAnyBlockSizeGives) {
    // A 2x2 picture is one whole block halved, and one partial block shrunk
    // by 3: both must be the same mean, whatever the pixels.
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<std::uint8_t>(state >> 24);
    };
    for (int i = 0; i < 500; ++i) {
        std::vector<std::uint8_t> pixels(16);
        for (std::uint8_t& channel : pixels) channel = next();
        // Some blocks opaque and some clear throughout, as most of a picture is.
        for (int p = 3; p < 16; p += 4) {
            if (i % 3 == 1) pixels[p] = 255;
            if (i % 3 == 2) pixels[p] = 0;
        }
        const auto halved = engine::ShrinkPicture(pixels.data(), 2, 2, 8, 2, {0, 0, 1, 1});
        const auto third = engine::ShrinkPicture(pixels.data(), 2, 2, 8, 3, {0, 0, 1, 1});
        ASSERT_EQ(halved.rgba, third.rgba) << "case " << i;
    }
}

TEST(PictureShrink, ARectangleChangedCoversEveryShrunkPixelItTouches) {
    EXPECT_EQ(engine::ShrunkRect({3, 1, 2, 2}, 2), (IntRect{1, 0, 2, 2}));
    EXPECT_EQ(engine::ShrunkRect({4, 4, 4, 4}, 4), (IntRect{1, 1, 1, 1}));
    EXPECT_EQ(engine::ShrunkRect({5, 0, 1, 9}, 4), (IntRect{1, 0, 1, 3}));
    EXPECT_TRUE(engine::ShrunkRect({2, 2, 0, 3}, 2).Empty());
}

// A 64x64 picture of vertical stripes: every fourth column white, the rest
// black. A quarter of its size, its mean is a dark grey; a sampler that
// looks at only a few of its pixels sees black or white.
std::shared_ptr<engine::Texture> Stripes() {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t v = x % 4 == 0 ? 255 : 0;
            pixels.insert(pixels.end(), {v, v, v, 255});
        }
    }
    return engine::Texture::Create(64, 64, pixels);
}

glm::u8vec4 DrawAt(SoftwareCanvas& canvas, const engine::Texture& texture, int size, int x) {
    canvas.backend().ClearOutput({1, 0, 0, 1});
    canvas.renderer().BeginTarget(nullptr);
    const auto side = static_cast<float>(size);
    canvas.renderer().DrawQuad({{0, 0}, {side, side}, &texture});
    canvas.renderer().Flush();
    return canvas.Pixel(x, size / 2);
}

TEST(SoftwareShrink, APictureDrawnAQuarterOfItsSizeShowsTheMeanOfItsPixels) {
    auto stripes = Stripes();
    SoftwareCanvas small(16, 16);
    for (int x : {0, 5, 15}) {
        const glm::u8vec4 seen = DrawAt(small, *stripes, 16, x);
        EXPECT_NEAR(seen.r, 64, 2) << x;
        EXPECT_EQ(seen.r, seen.g);
    }
    // A change reaches the shrunk copy too.
    std::vector<std::uint8_t> white(64 * 64 * 4, 255);
    ASSERT_TRUE(stripes->UpdatePixels({0, 0, 64, 32}, white));
    EXPECT_NEAR(DrawAt(small, *stripes, 16, 8).r, 64, 2) << "the lower half did not change";
    small.backend().ClearOutput({1, 0, 0, 1});
    small.renderer().BeginTarget(nullptr);
    small.renderer().DrawQuad({{0, 0}, {16, 16}, stripes.get()});
    small.renderer().Flush();
    EXPECT_EQ(small.Pixel(8, 3), glm::u8vec4(255, 255, 255, 255)) << "the upper half turned white";

    // Drawn at its own size it shows its own pixels.
    auto fresh = Stripes();
    fresh->SetFilter(engine::Texture::Filter::Nearest);
    SoftwareCanvas full(64, 64);
    EXPECT_EQ(DrawAt(full, *fresh, 64, 0).r, 255);
    EXPECT_EQ(DrawAt(full, *fresh, 64, 1).r, 0);
}

}  // namespace
}  // namespace rendertest
