/*
 * Runs the demo scene for 120 frames, draws it with no window into an in-memory surface and
 * compares single pixels with expected colours. A sample point is either a world position taken
 * through ScreenPointOf or given directly in 1080 by 1920 reference pixels, and At scales both
 * down to the picture's size.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "KitsRun.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlRenderBackend.h"

namespace demotest {
namespace {

constexpr int VIEW_WIDTH = 540;
constexpr int VIEW_HEIGHT = 960;

// What the main view shows, drawn by SDL's software renderer into memory,
// as the window would draw it; RGBA rows top first.
std::vector<std::uint8_t> Draw(const engine::Scene& scene) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, VIEW_WIDTH, VIEW_HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<std::uint8_t> pixels;
    {
        // Both objects live in this inner block so that they are gone before the SDL renderer they
        // draw with is destroyed.
        engine::SdlRenderBackend backend(renderer);
        engine::Renderer drawing(backend);
        backend.SetMainViewport({0, 0, VIEW_WIDTH, VIEW_HEIGHT});
        engine::RenderScene(scene, drawing);
        auto read = backend.ReadMainView();
        EXPECT_TRUE(read) << read.error().message;
        if (read) pixels = std::move(read.value());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
}

// Halves reference pixels into picture pixels: {400, 200} is column 200 of row 100, so its bytes
// start at (100 * 540 + 200) * 4 = 216800. The point must lie inside the picture.
glm::u8vec4 At(const std::vector<std::uint8_t>& pixels, glm::vec2 reference) {
    const int x = static_cast<int>(reference.x * VIEW_WIDTH / 1080.0f);
    const int y = static_cast<int>(reference.y * VIEW_HEIGHT / 1920.0f);
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * VIEW_WIDTH + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Compares red, green and blue one by one and leaves alpha out.
bool Near(glm::u8vec4 a, glm::u8vec4 b, int tolerance) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > tolerance) return false;
    }
    return true;
}

// GLIMRATH_SCREENSHOT names a file to keep the picture in.
TEST_F(KitsRun, TheSceneDrawsSkyGroundTheLitBeaconAndTheButton) {
    Kits();
    Frames(120);
    const std::vector<std::uint8_t> pixels = Draw(scene());
    // An unreadable view comes back as an empty vector, so the test stops here before At indexes
    // into it.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(VIEW_WIDTH) * VIEW_HEIGHT * 4);
    if (const char* keep = std::getenv("GLIMRATH_SCREENSHOT")) {
        ASSERT_TRUE(engine::SavePng(keep, VIEW_WIDTH, VIEW_HEIGHT, pixels));
    }
    EXPECT_TRUE(Near(At(pixels, ScreenPointOf({-5.0f, 9.0f})), {0xBF, 0xE8, 0xFF, 255}, 12))
        << "sky";
    EXPECT_TRUE(Near(At(pixels, ScreenPointOf({1.0f, -8.0f})), {0x7E, 0x51, 0x37, 255}, 24))
        << "ground";
    EXPECT_TRUE(Near(At(pixels, {400.0f, 200.0f}), {0x22, 0xC5, 0x5E, 255}, 16)) << "button";
    // The first crate has landed in the zone, which lit the beacon's star.
    EXPECT_TRUE(Near(At(pixels, ScreenPointOf({-3.6f, -1.6f})), {0xFA, 0xCC, 0x15, 255}, 16))
        << "beacon";
}

}  // namespace
}  // namespace demotest
