#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "DemoScene.h"
#include "RenderTestSupport.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/engine/Engine.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/video/NullVideo.h"

namespace rendertest {
namespace {

using engine::VideoOptions;

// Sets an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(Video, HeadlessRunsGetTheNullVideoAndStillLoadPictures) {
    TempDataFolder data;
    data.WritePicture("Sky", 3, 2, {191, 232, 255, 255});
    engine::AssetDatabase::Get().RegisterLoader<engine::Texture>(nullptr);
    auto video = engine::CreateVideo({VideoOptions::Mode::Headless});
    ASSERT_TRUE(video) << video.error().message;
    EXPECT_NE(dynamic_cast<engine::NullVideo*>(video->get()), nullptr);
    EXPECT_EQ((*video)->CreateInputSource(), nullptr);
    EXPECT_FALSE((*video)->closeRequested());
    EXPECT_FALSE((*video)->SaveScreenshot(data.path() / "shot.png"));
    auto sky = engine::AssetDatabase::Get().Load<engine::Texture>("Image/Sky");
    ASSERT_TRUE(sky) << sky.error().message;
    EXPECT_EQ((*sky)->Pixel(2, 1)[2], 255);
}

TEST(Video, AWindowWithoutADisplayIsAnErrorSayingWhy) {
    // A driver that does not exist, and no display at all (where SDL would
    // quietly draw off screen).
    for (const char* driver : {"no-such-display", ""}) {
        ExpectInChild([driver] {
            ScopedEnvironment video("SDL_VIDEODRIVER", driver);
            ScopedEnvironment display("DISPLAY", "");
            ScopedEnvironment wayland("WAYLAND_DISPLAY", "");
            auto window = engine::CreateVideo({VideoOptions::Mode::Window});
            ASSERT_FALSE(window);
            EXPECT_NE(window.error().message.find("cannot open a window: no display"),
                      std::string::npos)
                << window.error().message;
        });
    }
}

// Opens a window, runs the demo for 40 frames and checks the screenshot.
void RunWindowDemo() {
    TempDataFolder data;
    VideoOptions options;
    options.title = "Glimrath render test";
    options.pacing = VideoOptions::Pacing::Unpaced;
    auto video = engine::CreateVideo(options);
    ASSERT_TRUE(video) << video.error().message;
    engine::Engine engine(std::make_unique<engine::SimulatedClock>());
    engine.scene().random().Seed(7);
    engine.SetInputSource((*video)->CreateInputSource());
    engine.AddSystem(**video);
    const engine::Renderer::Overlay ui = BuildDemoScene(engine.scene(), data);
    for (int frame = 0; frame < 40; ++frame) engine.RunFrame();

    const char* kept = std::getenv("GLIMRATH_SCREENSHOT");
    const std::filesystem::path file =
        kept ? std::filesystem::path(kept) : data.path() / "shot.png";
    const engine::Status saved = (*video)->SaveScreenshot(file);
    ASSERT_TRUE(saved) << saved.error().message;
    auto shot = engine::Texture::LoadFile(file);
    ASSERT_TRUE(shot) << shot.error().message;
    EXPECT_EQ((*shot)->size(), glm::vec2(540, 960)) << "the view of the window as it opens";
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = (*shot)->Pixel(x, y);
        return glm::u8vec4(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(Near(pixel(20, 20), {0xBF, 0xE8, 0xFF, 255})) << "sky";
    // The player disc's centre: world (-1.5, -2.5) at 50 view pixels a unit.
    EXPECT_TRUE(Near(pixel(195, 605), {0x3B, 0x82, 0xF6, 255})) << "player";
    EXPECT_TRUE(Near(pixel(450, 835), {0xFF, 0xFF, 0xFF, 255}, 12)) << "UI panel";

    // Full screen (what F11 toggles): the view fills the display's height and keeps its aspect.
    auto& window = dynamic_cast<engine::SdlVideo&>(**video);
    window.SetFullscreen(true);
    for (int frame = 0; frame < 5; ++frame) engine.RunFrame();
    EXPECT_TRUE(window.fullscreen());
    SDL_DisplayMode display{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0);
    ASSERT_TRUE((*video)->SaveScreenshot(data.path() / "full.png"));
    auto full = engine::Texture::LoadFile(data.path() / "full.png");
    ASSERT_TRUE(full) << full.error().message;
    EXPECT_EQ((*full)->height(), display.h);
    EXPECT_NEAR((*full)->width(), display.h * 1080.0 / 1920.0, 1.0);
}

// Needs a display: run under xvfb-run to see it (or with
// SDL_VIDEODRIVER=offscreen); GLIMRATH_SCREENSHOT names a file to keep the
// picture in.
TEST(WindowVideo, DrawsTheDemoSceneAndSavesWhatTheViewShows) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool offscreen = driver && std::string(driver) == "offscreen";
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !offscreen)
        GTEST_SKIP() << "no display";
    ExpectInChild(RunWindowDemo);
}

}  // namespace
}  // namespace rendertest
