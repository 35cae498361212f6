#include "platform/sdl/SdlVideo.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/FullScreenSupport.h"
#include "platform/sdl/SdlSubsystems.h"
#include "platform/ui/UiPrepare.h"
#include "platform/video/Letterbox.h"

namespace engine {

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
const glm::vec4 BARS{0.0f, 0.0f, 0.0f, 1.0f};

class WindowInput final : public InputSource {
public:
    explicit WindowInput(SdlVideo& video) : m_video(video) {}
    void Poll(Input& input, long long /*frame*/) override { m_video.PumpEvents(&input); }

private:
    SdlVideo& m_video;
};

bool IsOffscreen(const char* driver) {
    return driver && std::string_view(driver) == "offscreen";
}

// SDL's software renderer draws into the window's surface, which SDL would
// otherwise show through an OpenGL texture: that loads the GL driver (on a
// machine without a GPU, Mesa's LLVM: tens of MB) to copy one picture a frame.
void ShowSoftwareFramesDirectly() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

SDL_Renderer* MakeRenderer(SDL_Window* window) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && std::string_view(asked) == "software") ShowSoftwareFramesDirectly();
    // A GPU renderer with vsync when the system has one (SDL_RENDER_DRIVER
    // can name another); the software renderer draws anywhere else.
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        log::Warning(std::string("no accelerated renderer (") + SDL_GetError() +
                     "), drawing in software");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        ShowSoftwareFramesDirectly();
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    return renderer;
}

}  // namespace

Expected<std::unique_ptr<SdlVideo>> SdlVideo::Open(const VideoOptions& options) {
    // Touch and mouse are one stream here, so SDL must not echo one as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string why = SDL_GetError();
        EndSdlSubsystems(0);
        return Error{"cannot open a window: no display (" + why + ")"};
    }
    // With no display SDL falls back to drawing off screen, which nobody would
    // see; that is only wanted when asked for by name.
    if (IsOffscreen(SDL_GetCurrentVideoDriver()) &&
        !IsOffscreen(SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
        EndSdlSubsystems(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Error{
            "cannot open a window: no display (set SDL_VIDEODRIVER=offscreen to draw without one)"};
    }
    SDL_Window* window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowSize.x,
        options.windowSize.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        const std::string why = SDL_GetError();
        EndSdlSubsystems(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Error{"cannot open a window: " + why};
    }
    SDL_Renderer* renderer = MakeRenderer(window);
    if (!renderer) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window);
        EndSdlSubsystems(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Error{"cannot draw in the window: " + why};
    }
    return std::unique_ptr<SdlVideo>(new SdlVideo(window, renderer, options));
}

SdlVideo::SdlVideo(SDL_Window* window, SDL_Renderer* renderer, const VideoOptions& options)
    : m_window(window),
      m_sdlRenderer(renderer),
      m_backend(std::make_unique<SdlRenderBackend>(renderer)),
      m_renderer(std::make_unique<Renderer>(*m_backend)),
      m_pacing(options.pacing) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    log::Info("video: {} renderer, vsync {}", info.name ? info.name : "unknown",
              m_vsync ? "on" : "off");
}

SdlVideo::~SdlVideo() {
    // Textures go before the renderer that owns them.
    m_renderer.reset();
    m_backend.reset();
    SDL_DestroyRenderer(m_sdlRenderer);
    SDL_DestroyWindow(m_window);
    EndSdlSubsystems(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<InputSource> SdlVideo::CreateInputSource() {
    m_inputReadsEvents = true;
    return std::make_unique<WindowInput>(*this);
}

void SdlVideo::PumpEvents(Input* input) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) m_closeRequested = true;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) m_closeRequested = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                SDL_GetWindowSize(m_window, &width, &height);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && input) {
                m_pointers.ReleaseAll(*input);
                input->ReleaseKeys();
            }
        }
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
            event.key.keysym.sym == SDLK_F11) {
            SetFullscreen(!fullscreen());
        }
        if (input)
            m_pointers.Translate(event, {static_cast<float>(width), static_cast<float>(height)},
                                 *input);
    }
}

bool SdlVideo::fullscreen() const {
    return m_coversDisplay || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlVideo::SetFullscreen(bool fullscreen) {
    if (fullscreen == this->fullscreen()) return;
    if (m_coversDisplay || (fullscreen && !DesktopDoesFullScreen(m_window))) {
        CoverDisplay(fullscreen);
        return;
    }
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::Warning(std::string("cannot change to or from full screen: ") + SDL_GetError());
    }
}

void SdlVideo::CoverDisplay(bool cover) {
    if (!cover) {
        SDL_SetWindowSize(m_window, m_windowed.width, m_windowed.height);
        SDL_SetWindowPosition(m_window, m_windowed.x, m_windowed.y);
        m_coversDisplay = false;
        return;
    }
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(m_window)), &display) != 0) {
        log::Warning(std::string("cannot cover the display: ") + SDL_GetError());
        return;
    }
    SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
    SDL_GetWindowSize(m_window, &m_windowed.width, &m_windowed.height);
    SDL_SetWindowPosition(m_window, display.x, display.y);
    SDL_SetWindowSize(m_window, display.w, display.h);
    m_coversDisplay = true;
}

void SdlVideo::FitMainView() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_sdlRenderer, &width, &height);
    m_backend->SetMainViewport(
        Letterbox::Fit({static_cast<float>(width), static_cast<float>(height)}).PixelRect());
}

void SdlVideo::Prepare(const GameObject& root) {
    FitMainView();
    PrepareGraphics(root, *m_renderer);
}

void SdlVideo::RenderFrame() {
    FitMainView();
    m_backend->ClearOutput(BARS);
    if (Engine::HasCurrent()) {
        RenderScene(Engine::Current().scene(), *m_renderer);
    } else {
        m_renderer->DrawOverlays();
    }
}

void SdlVideo::Draw(float /*interpolation*/) {
    // Physics has already put bodies at their interpolated poses for drawing.
    // The window's input reads the events as each game frame starts; a draw
    // between game frames leaves them queued for the next. Without that
    // input (a replay plays a file) they are only the window's own.
    if (!m_inputReadsEvents) PumpEvents(nullptr);
    RenderFrame();
    SDL_RenderPresent(m_sdlRenderer);
    // How long a player waits for the window to show anything is measured
    // from this line (the window bench reads it).
    if (!m_shownAny) log::Info("video: first frame shown");
    m_shownAny = true;
    if (!m_vsync && m_pacing == VideoOptions::Pacing::Display) WaitForNextFrame();
}

void SdlVideo::WaitForNextFrame() {
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const unsigned long long now = SDL_GetPerformanceCounter();
    const double elapsed =
        m_lastPresent ? static_cast<double>(now - m_lastPresent) / frequency : FRAME_SECONDS;
    if (elapsed < FRAME_SECONDS) SDL_Delay(static_cast<Uint32>((FRAME_SECONDS - elapsed) * 1000.0));
    m_lastPresent = SDL_GetPerformanceCounter();
}

Status SdlVideo::SaveScreenshot(const std::filesystem::path& file) {
    // The back buffer is undefined after presenting, so the frame is drawn again.
    RenderFrame();
    auto pixels = m_backend->ReadMainView();
    if (!pixels) return Error{file.string() + ": " + pixels.error().message};
    const IntRect& view = m_backend->mainViewport();
    return SavePng(file, view.width, view.height, pixels.value());
}

}  // namespace engine
