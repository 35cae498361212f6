#pragma once
// The game's window: SDL2 with an SDL_Renderer (accelerated with vsync when
// there is a GPU, the software renderer otherwise), the reference view
// letterboxed into it, F11 for full screen, and the window's mouse, touch and
// key events as the game's input. Full screen is the desktop's where it does
// full screen; where it does not (X11 without a window manager) the window
// itself is moved over the display and put back.

#include <filesystem>
#include <memory>

#include "platform/base/Expected.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SdlPointers.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/video/Video.h"

struct SDL_Window;

namespace engine {

class SdlVideo final : public Video {
public:
    // An Error names why no window could be opened (no display, no renderer).
    static Expected<std::unique_ptr<SdlVideo>> Open(const VideoOptions& options);
    ~SdlVideo() override;
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // The source reads through this video, which must outlive it.
    std::unique_ptr<InputSource> CreateInputSource() override;
    bool closeRequested() const override { return m_closeRequested; }
    Status SaveScreenshot(const std::filesystem::path& file) override;
    void Prepare(const GameObject& root) override;
    // Draws the current engine's scene and presents it.
    void Draw(float interpolation) override;

    // Handles the window's pending events; pointer and key events go to
    // `input` when one is given.
    void PumpEvents(Input* input);
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    SDL_Window* window() const { return m_window; }
    bool vsync() const { return m_vsync; }
    Renderer& renderer() { return *m_renderer; }

private:
    SdlVideo(SDL_Window* window, SDL_Renderer* renderer, const VideoOptions& options);
    // Draws everything into the back buffer without presenting it.
    void RenderFrame();
    // Fits the main view into the window as it is now.
    void FitMainView();
    void WaitForNextFrame();
    void CoverDisplay(bool cover);

    SDL_Window* m_window;
    SDL_Renderer* m_sdlRenderer;
    std::unique_ptr<SdlRenderBackend> m_backend;
    std::unique_ptr<Renderer> m_renderer;
    SdlPointers m_pointers;
    VideoOptions::Pacing m_pacing;
    bool m_vsync = false;
    bool m_closeRequested = false;
    bool m_inputReadsEvents = false;  // a window input source was made
    bool m_shownAny = false;          // a frame has been presented
    // Full screen made by covering the display; m_windowed is where the
    // window was before.
    bool m_coversDisplay = false;
    IntRect m_windowed;
    unsigned long long m_lastPresent = 0;
};

}  // namespace engine
