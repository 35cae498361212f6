#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/TempFolder.h"
#include "platform/render/Texture.h"

namespace demotest {
namespace {

// The demo binary opens the demo in a window and saves what it shows.
// Needs a display: run under xvfb-run to see it.
TEST(KitsWindow, TheDemoBinaryShowsTheDemoSceneAndSavesAScreenshot) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const enginetest::TempFolder temp("glimrath-kits-window");
    const std::filesystem::path& folder = temp.path();
    const std::filesystem::path shot = folder / "kits.png";
    // The display's system libraries keep memory until the process ends, so
    // the leak check is left to the headless tests of the same scene.
    const std::string command =
        std::string("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \"") +
        GLIMRATH_DEMO_BINARY +
        "\" --data-dir \"" GLIMRATH_SOURCE_DIR
        "/assets\" --scene Prefab/Demo/Kits --frames 120 --log-level warning --screenshot \"" +
        shot.string() + "\" --save-dir \"" + folder.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_TRUE(std::filesystem::exists(shot));

    auto picture = engine::Texture::LoadFile(shot);
    ASSERT_TRUE(picture) << picture.error().message;
    const engine::Texture& texture = *picture.value();
    EXPECT_NEAR(static_cast<double>(texture.width()) / texture.height(), 1080.0 / 1920.0, 0.01);
    const std::uint8_t* first = texture.Pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < texture.height() && !varied; y += 7) {
        for (int x = 0; x < texture.width() && !varied; x += 7) {
            const std::uint8_t* p = texture.Pixel(x, y);
            varied = p[0] != first[0] || p[1] != first[1] || p[2] != first[2];
        }
    }
    EXPECT_TRUE(varied) << "the picture is one colour";
}

}  // namespace
}  // namespace demotest
