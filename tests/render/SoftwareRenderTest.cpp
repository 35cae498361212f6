/*
 * Draws small scenes and single quads with SDL's software renderer and judges the result by
 * reading pixels back. The fixture tests build cameras and sprites in a scene, call Render and
 * sample the canvas; the others drive a canvas's renderer directly through BeginTarget, the draw
 * calls and Flush, and sample after that. Between them they check draw order, render targets,
 * partial uploads, letterboxing, text placement and clipping, blending and preparation ahead of
 * drawing. The sample points are worked out by hand from the canvas size and the sprite sizes, so
 * changing either means recomputing them.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"

namespace rendertest {
namespace {

const glm::u8vec4 RED{255, 0, 0, 255};
const glm::u8vec4 GREEN{0, 255, 0, 255};
const glm::u8vec4 BLUE{0, 0, 255, 255};
const glm::u8vec4 YELLOW{255, 255, 0, 255};
const glm::u8vec4 BLACK{0, 0, 0, 255};

// Maps byte channels onto the 0 to 1 range the components take, so 255 becomes 1.0 and the colour
// read back can be compared with the same constant.
glm::vec4 Float(glm::u8vec4 c) {
    return glm::vec4(c) / 255.0f;
}

// Pixels drawn by SDL's software renderer into a 108×192 surface: a tenth of
// the reference view, 10 pixels a world unit.
class SoftwareRenderTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    SoftwareRenderTest() : canvas(108, 192) {}

    // Each call makes a new object, so a test can hold several cameras at once. The reference lets
    // the test set the mask or target before it renders.
    engine::Camera& AddCamera(glm::u8vec4 background) {
        auto* camera = scene().CreateObject("Camera").AddComponent<engine::Camera>();
        camera->backgroundColor = Float(background);
        return *camera;
    }
    // Position and size are in world units. World (0, 0) lands on pixel (54, 96), so a 4×4 sprite
    // there covers pixels 34..74 × 76..116.
    engine::SpriteRenderer& AddSprite(glm::vec2 position, glm::vec2 size, glm::u8vec4 color,
                                      int order = 0) {
        auto& object = scene().CreateObject("Sprite");
        object.transform().SetPosition({position, 0});
        auto* sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite->size = size;
        sprite->color = Float(color);
        sprite->sortingOrder = order;
        return *sprite;
    }
    void Render() {
        // The output starts black on every call, so a pixel no camera or sprite touches reads
        // black instead of keeping the previous frame.
        canvas.backend().ClearOutput({0, 0, 0, 1});
        engine::RenderScene(scene(), canvas.renderer());
    }

    SoftwareCanvas canvas;
};

// All three sprites cover the centre pixel, so it shows whichever was drawn last. Red is created
// first but has the highest order, which proves that the order value wins over creation order.
TEST_F(SoftwareRenderTest, HigherOrderDrawsOnTopAndEqualOrdersKeepCreationOrder) {
    AddCamera(YELLOW);
    auto& red = AddSprite({0, 0}, {4, 4}, RED, 2);
    AddSprite({0, 0}, {4, 4}, GREEN, 1);
    AddSprite({0, 0}, {4, 4}, BLUE, 1);
    Render();
    EXPECT_TRUE(Near(canvas.Pixel(54, 96), RED));
    EXPECT_TRUE(Near(canvas.Pixel(2, 2), YELLOW)) << "the camera's background around the sprites";
    // With red gone, green and blue compete at the same order, and only their creation order can
    // decide between them.
    red.SetEnabled(false);
    Render();
    EXPECT_TRUE(Near(canvas.Pixel(54, 96), BLUE)) << "blue was made after green";
}

TEST_F(SoftwareRenderTest, ASpriteShowsWhatARenderTargetCameraSees) {
    const int HIDDEN_LAYER = 8;
    auto& main = AddCamera(BLACK);
    // All layers but the hidden one. The green sprite can therefore reach the canvas only by way
    // of the minimap's texture.
    main.cullingMask = ~(1 << HIDDEN_LAYER);
    auto& minimap = AddCamera(YELLOW);
    minimap.targetTexture.asset = engine::Texture::CreateRenderTarget(32, 32);
    // Nearest filtering keeps the border between the green and yellow halves sharp when 32 pixels
    // are stretched over 80.
    minimap.targetTexture->SetFilter(engine::Texture::Filter::Nearest);
    // This is half the visible height: the square target sees -1 to 1 both ways, so a sprite one
    // unit wide centred on -0.5 fills exactly the left half.
    minimap.orthographicSize = 1;
    minimap.cullingMask = 1 << HIDDEN_LAYER;
    // Green over the left half of what the minimap sees, on a layer the main view skips.
    AddSprite({-0.5f, 0}, {1, 2}, GREEN).gameObject().SetLayer(HIDDEN_LAYER);
    auto& screen = AddSprite({0, 0}, {8, 8}, {255, 255, 255, 255});
    screen.sprite.asset = minimap.targetTexture.asset;
    // A single call has to be enough even though the minimap camera was created after the main
    // one: the target must be filled before the sprite showing it is drawn.
    Render();
    // The screen sprite covers pixels 14..94 × 56..136. Twenty pixels either side of the centre
    // fall in the middle of its left and right halves, and sixty above it is row 36, outside the
    // sprite.
    EXPECT_TRUE(Near(canvas.Pixel(54 - 20, 96), GREEN));
    EXPECT_TRUE(Near(canvas.Pixel(54 + 20, 96), YELLOW));
    EXPECT_TRUE(Near(canvas.Pixel(54, 96 - 60), BLACK)) << "outside the screen sprite";
}

TEST_F(SoftwareRenderTest, ACameraAimedAtAPlainPictureDrawsNowhere) {
    AddCamera(BLACK);
    auto& wrong = AddCamera(RED);
    // An ordinary texture in place of a render target. The camera must be skipped, not fall back
    // to the main view, where its red background would cover everything.
    wrong.targetTexture.asset = engine::Texture::Create(8, 8, {});
    AddSprite({0, 0}, {4, 4}, GREEN);
    Render();
    EXPECT_TRUE(Near(canvas.Pixel(2, 2), BLACK)) << "the main view is not cleared red";
    EXPECT_TRUE(Near(canvas.Pixel(54, 96), GREEN));
}

TEST_F(SoftwareRenderTest, UpdatedPixelsAreUploadedIntoTheSameTexture) {
    AddCamera(BLACK);
    std::vector<std::uint8_t> red;
    for (int i = 0; i < 16; ++i) red.insert(red.end(), {255, 0, 0, 255});
    auto texture = engine::Texture::Create(4, 4, red);
    texture->SetFilter(engine::Texture::Filter::Nearest);
    // White leaves the texture's own colours unchanged when the sprite's colour is applied to
    // them.
    auto& sprite = AddSprite({0, 0}, {8, 8}, {255, 255, 255, 255});
    sprite.sprite.asset = texture;
    // The first frame creates the backend's texture, so the count after the second one can tell an
    // update in place from a new texture.
    Render();
    // Each of the 4×4 texture pixels covers 20 canvas pixels. This point is in column (40 - 14) /
    // 20 = 1 and row (82 - 56) / 20 = 1, inside the region that turns blue later.
    EXPECT_TRUE(Near(canvas.Pixel(40, 82), RED));
    const std::vector<std::uint8_t> blue{0, 0, 255, 255, 0, 0, 255, 255,
                                         0, 0, 255, 255, 0, 0, 255, 255};
    ASSERT_TRUE(texture->UpdatePixels({0, 0, 2, 2}, blue));
    // The change is only noted here; it stays pending until the texture is next drawn.
    EXPECT_EQ(texture->dirtyRect(), (engine::IntRect{0, 0, 2, 2}));
    Render();
    EXPECT_TRUE(texture->dirtyRect().Empty()) << "drawing uploaded the change";
    EXPECT_EQ(canvas.backend().liveTextureCount(), 1)
        << "the change went into the texture already made";
    // The sprite spans pixels 14..94 × 56..136; its top left quarter is the updated region.
    EXPECT_TRUE(Near(canvas.Pixel(30, 70), BLUE));
    EXPECT_TRUE(Near(canvas.Pixel(80, 120), RED));
    EXPECT_TRUE(Near(canvas.Pixel(80, 70), RED));
}

TEST(SoftwareBackends, TexturesOutliveBackendsAndBackendsOutliveTextures) {
    std::vector<std::uint8_t> green;
    for (int i = 0; i < 4; ++i) {
        for (std::uint8_t channel : {0, 255, 0, 255}) green.push_back(channel);
    }
    auto texture = engine::Texture::Create(2, 2, green);
    // Draws the texture over the whole 16×16 canvas without a scene. Flush has to come before the
    // pixel is read, so that the queued quad has reached the canvas.
    auto draw = [&](SoftwareCanvas& canvas) {
        canvas.backend().ClearOutput({0, 0, 0, 1});
        canvas.renderer().BeginTarget(nullptr);
        canvas.renderer().DrawQuad({{0, 0}, {16, 16}, texture.get()});
        canvas.renderer().Flush();
        return canvas.Pixel(8, 8);
    };
    {
        // The inner scope destroys this canvas while the texture that was uploaded to it lives on.
        SoftwareCanvas first(16, 16);
        EXPECT_TRUE(Near(draw(first), GREEN));
    }
    // The first backend is gone; the texture uploads again to the next one.
    SoftwareCanvas second(16, 16);
    EXPECT_TRUE(Near(draw(second), GREEN));
    EXPECT_EQ(second.backend().liveTextureCount(), 1);
    // This drops the last owner while the second backend still lives, and the backend's count must
    // fall with it.
    texture.reset();
    EXPECT_EQ(second.backend().liveTextureCount(), 0);
}

TEST_F(SoftwareRenderTest, CamerasFillOnlyTheLetterboxedView) {
    AddCamera(YELLOW);
    // The view takes columns 20 to 87. Columns 10 and 100 lie in the bars, which must keep the
    // black from ClearOutput instead of the camera's yellow.
    canvas.backend().SetMainViewport({20, 0, 68, 192});
    Render();
    EXPECT_TRUE(Near(canvas.Pixel(10, 96), BLACK));
    EXPECT_TRUE(Near(canvas.Pixel(54, 96), YELLOW));
    EXPECT_TRUE(Near(canvas.Pixel(100, 96), BLACK));
}

// The bounds of the pixels brighter than the background.
struct InkBounds {
    // The bounds start inside out, so the first bright pixel sets both ends. If nothing is found
    // they stay that way, and the width max - min is negative, which fails the test's check on the
    // ink's width.
    glm::ivec2 min{100000};
    glm::ivec2 max{-1};
};

// Looks at the red channel alone, so it suits light text on a dark ground. Faint edge pixels of
// 128 or less do not count, and both ends of the bounds are inclusive.
InkBounds FindInk(const SoftwareCanvas& canvas, int width, int height) {
    InkBounds ink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (canvas.Pixel(x, y).r > 128) {
                ink.min = glm::min(ink.min, glm::ivec2(x, y));
                ink.max = glm::max(ink.max, glm::ivec2(x, y));
            }
        }
    }
    return ink;
}

TEST(SoftwareText, TextInksInsideItsMeasuredBlockAroundTheAnchorAndClipsCutIt) {
    SoftwareCanvas canvas(400, 200);
    engine::Renderer& renderer = canvas.renderer();
    engine::TextStyle style;
    style.size = 40;
    style.align = engine::HorizontalAlign::Center;
    style.verticalAlign = engine::VerticalAlign::Middle;
    const glm::vec2 block = engine::MeasureText("Glimrath", style);
    ASSERT_GT(block.x, 100.0f) << "a font was found";
    canvas.backend().ClearOutput({0, 0, 0, 1});
    renderer.BeginTarget(nullptr);
    renderer.DrawText("Glimrath", {200, 100}, style);
    renderer.Flush();
    const InkBounds ink = FindInk(canvas, 400, 200);
    // The anchor is the block's centre, with two pixels of slack for rounding and soft edges. A
    // block 160 pixels wide would allow ink from 118 to 282.
    EXPECT_GE(ink.min.x, 200 - block.x / 2 - 2);
    EXPECT_LE(ink.max.x, 200 + block.x / 2 + 2);
    EXPECT_GE(ink.min.y, 100 - block.y / 2 - 2);
    EXPECT_LE(ink.max.y, 100 + block.y / 2 + 2);
    EXPECT_GT(ink.max.x - ink.min.x, block.x * 0.8f) << "the ink spans most of the block";

    canvas.backend().ClearOutput({0, 0, 0, 1});
    renderer.BeginTarget(nullptr);
    // The clip keeps columns 0 to 199, the left half of the text. It is popped before Flush, so
    // the text must keep the clip that was in force when it was drawn.
    renderer.PushClip({0, 0}, {200, 200});
    renderer.DrawText("Glimrath", {200, 100}, style);
    renderer.PopClip();
    renderer.Flush();
    const InkBounds clipped = FindInk(canvas, 400, 200);
    EXPECT_LT(clipped.max.x, 200);
    EXPECT_EQ(clipped.min.x, ink.min.x);
}

// A picture with no transparent pixel drawn fully opaque is copied rather
// than mixed; that must never show: faded, partly clear or later made clear
// in places, it still blends with what is under it.
TEST(SoftwareBackends, OpaquePicturesLookTheSameCopiedOrBlended) {
    const auto solid = [](glm::u8vec4 color) {
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < 16; ++i)
            pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        return engine::Texture::Create(4, 4, pixels);
    };
    struct Case {
        const char* what;
        glm::u8vec4 picture;
        float alpha;        // of the quad's colour
        bool clearedLater;  // its pixels made clear after its first draw
        glm::u8vec4 expected;
    };
    // Red at half strength over blue gives about 255 × 0.5 = 128 red and 127 blue, whether the
    // fading comes from the quad's colour or from the picture's own alpha.
    const Case cases[] = {
        {"opaque, drawn opaque", RED, 1.0f, false, RED},
        {"opaque, drawn faded", RED, 0.5f, false, {128, 0, 127, 255}},
        {"half clear", {255, 0, 0, 128}, 1.0f, false, {128, 0, 127, 255}},
        {"opaque, then cleared", RED, 1.0f, true, BLUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoftwareCanvas canvas(16, 16);
        auto texture = solid(c.picture);
        const auto draw = [&] {
            // A coloured ground makes a wrong copy visible: cleared pixels copied over it would
            // hide the blue.
            canvas.backend().ClearOutput(Float(BLUE));
            canvas.renderer().BeginTarget(nullptr);
            canvas.renderer().DrawQuad(
                {{0, 0}, {16, 16}, texture.get(), {0, 0}, {1, 1}, {1, 1, 1, c.alpha}});
            canvas.renderer().Flush();
        };
        draw();
        if (c.clearedLater) {
            // 4×4 pixels of four bytes are 64 zeros. The texture has already been drawn as opaque,
            // so this catches a choice to copy that is not revised after an update.
            ASSERT_TRUE(texture->UpdatePixels({0, 0, 4, 4}, std::vector<std::uint8_t>(64, 0)));
            draw();
        }
        const glm::ivec4 seen(canvas.Pixel(8, 8));
        EXPECT_TRUE(Near(canvas.Pixel(8, 8), c.expected, 4))
            << seen.r << "," << seen.g << "," << seen.b << "," << seen.a;
    }
}

// A picture and a text readied ahead are uploaded then: the frame that shows
// them makes no texture and rasterises no glyph of its own.
TEST(SoftwareBackends, PreparedPicturesAndTextsAreReadyBeforeTheirFirstDraw) {
    SoftwareCanvas canvas(108, 192);
    std::vector<std::uint8_t> green;
    for (int i = 0; i < 4; ++i) green.insert(green.end(), {0, 255, 0, 255});
    auto texture = engine::Texture::Create(2, 2, green);
    canvas.renderer().BeginTarget(nullptr);
    canvas.renderer().Prepare(*texture);
    EXPECT_NE(texture->handle(), nullptr);
    EXPECT_EQ(canvas.backend().liveTextureCount(), 1);

    // Sets coordinates to the 1080×1920 reference view, in which the quad below covers the whole
    // canvas. It precedes PrepareText so that the glyphs are prepared at the scale they are drawn
    // at.
    canvas.renderer().SetReferenceSpace();
    const engine::TextStyle style{.size = 400.0f};
    canvas.renderer().PrepareText("Gold", style.size);
    // Taken after all preparation; an equal count after Flush shows that drawing had no texture
    // left to make.
    const int made = canvas.backend().liveTextureCount();
    EXPECT_GT(made, 1) << "the glyphs' page was uploaded";
    canvas.renderer().DrawQuad({{0, 0}, {1080, 1920}, texture.get()});
    canvas.renderer().DrawText("Gold", {540, 960}, style);
    canvas.renderer().Flush();
    EXPECT_EQ(canvas.backend().liveTextureCount(), made);
    EXPECT_TRUE(Near(canvas.Pixel(2, 2), GREEN));
}

}  // namespace
}  // namespace rendertest
