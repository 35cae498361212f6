#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "DemoScene.h"
#include "RenderTestSupport.h"
#include "XScreen.h"
#include "engine/OwnDisplay.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/engine/Engine.h"
#include "platform/render/PngFile.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/video/Letterbox.h"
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

void PressF11(engine::SdlVideo& window) {
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.windowID = SDL_GetWindowID(window.window());
    press.key.keysym.sym = SDLK_F11;
    ASSERT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
}

// Pixels of the demo's view as the screen shows them (from the X server, not
// from what SDL drew), at two points of the reference view.
void ExpectScreenShowsTheView(engine::SdlVideo& window, const engine::Letterbox& view,
                              glm::ivec2 windowOnScreen) {
    struct Point {
        const char* what;
        glm::vec2 reference;
        glm::u8vec4 color;
    };
    // The sky near the top left, and the player disc (world (-1.5, -2.5)).
    const Point points[] = {{"sky", {40, 40}, {0xBF, 0xE8, 0xFF, 255}},
                            {"player", {390, 1210}, {0x3B, 0x82, 0xF6, 255}}};
    for (const Point& point : points) {
        const glm::ivec2 at =
            glm::ivec2(glm::round(view.ToWindow(point.reference))) + windowOnScreen;
        const auto pixel = XScreenPixels(window.window(), {at.x, at.y, 1, 1});
        ASSERT_TRUE(pixel) << point.what;
        EXPECT_TRUE(Near(glm::u8vec4((*pixel)[0], (*pixel)[1], (*pixel)[2], 255), point.color))
            << point.what << " at " << at.x << "," << at.y;
    }
}

// With GLIMRATH_SCREENSHOT set, the whole screen as the server shows it is
// kept beside that file at each step, named after the step.
class ScreenShots {
public:
    explicit ScreenShots(const char* kept) : m_kept(kept ? kept : "") {}
    void Take(engine::SdlVideo& window, const std::string& step) const {
        if (m_kept.empty()) return;
        SDL_Rect display{};
        SDL_GetDisplayBounds(0, &display);
        const auto pixels = XScreenPixels(window.window(), {0, 0, display.w, display.h});
        if (!pixels) return;
        const std::filesystem::path file =
            m_kept.parent_path() / (m_kept.stem().string() + "-screen-" + step + ".png");
        EXPECT_TRUE(engine::SavePng(file, display.w, display.h, *pixels));
    }

private:
    std::filesystem::path m_kept;
};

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

    // F11 and back, with or without a window manager (xvfb-run has none):
    // the window really covers the display, and the screen shows the view
    // letterboxed into it; then the window is as it was.
    auto& window = dynamic_cast<engine::SdlVideo&>(**video);
    const auto opened = XWindowArea(window.window());
    ScreenShots shots(kept);
    shots.Take(window, "windowed");
    PressF11(window);
    for (int frame = 0; frame < 5; ++frame) engine.RunFrame();
    EXPECT_TRUE(window.fullscreen());
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    ASSERT_TRUE((*video)->SaveScreenshot(data.path() / "full.png"));
    auto full = engine::Texture::LoadFile(data.path() / "full.png");
    ASSERT_TRUE(full) << full.error().message;
    EXPECT_EQ((*full)->height(), display.h);
    EXPECT_NEAR((*full)->width(), display.h * 1080.0 / 1920.0, 1.0);
    if (opened) {
        EXPECT_EQ(XWindowArea(window.window()),
                  (engine::IntRect{display.x, display.y, display.w, display.h}));
        ExpectScreenShowsTheView(window, engine::Letterbox::Fit({display.w, display.h}),
                                 {display.x, display.y});
        shots.Take(window, "full");
    }
    PressF11(window);
    for (int frame = 0; frame < 5; ++frame) engine.RunFrame();
    EXPECT_FALSE(window.fullscreen());
    if (opened) {
        const auto back = XWindowArea(window.window());
        EXPECT_EQ(back, opened) << "back where it opened, at its size";
        ExpectScreenShowsTheView(window, engine::Letterbox::Fit({540, 960}), {back->x, back->y});
        shots.Take(window, "back");
    }
}

// Runs on a virtual X server of its own when Xvfb is installed (the screen
// it reads is then its window's alone), else on the display it is given or
// with SDL_VIDEODRIVER=offscreen. GLIMRATH_SCREENSHOT names a file to keep
// the picture in.
TEST(WindowVideo, DrawsTheDemoSceneAndSavesWhatTheViewShows) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool offscreen = driver && std::string(driver) == "offscreen";
    if (!enginetest::OwnDisplay::Available() && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY") && !offscreen)
        GTEST_SKIP() << "no display";
    ExpectInChild([offscreen] {
        std::optional<enginetest::OwnDisplay> display;
        if (!offscreen && enginetest::OwnDisplay::Available()) display.emplace();
        RunWindowDemo();
    });
}

}  // namespace
}  // namespace rendertest
