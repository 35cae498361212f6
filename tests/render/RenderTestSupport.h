#pragma once
// Shared by the render tests: a temporary data folder with pictures and
// sounds written into it, and a software SDL canvas that draws without a
// display so tests can read the pixels the renderer produced.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/ChildProcess.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SdlRenderBackend.h"

struct SDL_Surface;

namespace rendertest {

// A data folder of its own for one test, with the texture, sound and prefab
// loaders registered; the previous folder comes back afterwards.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // A picture of one colour, as Image/<name>.png.
    void WritePicture(const std::string& name, int width, int height, glm::u8vec4 color) const;
    // Silence of `seconds`, as Sound/<name>.wav (16-bit mono PCM).
    void WriteSound(const std::string& name, double seconds, int frequency = 8000) const;
    void WriteFile(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};

// A software renderer over a surface: the main view is the whole surface.
class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    engine::Renderer& renderer() { return *m_renderer; }
    engine::SdlRenderBackend& backend() { return *m_backend; }
    glm::u8vec4 Pixel(int x, int y) const;

private:
    SDL_Surface* m_surface;
    SDL_Renderer* m_sdlRenderer;
    std::unique_ptr<engine::SdlRenderBackend> m_backend;
    std::unique_ptr<engine::Renderer> m_renderer;
};

using enginetest::ExpectInChild;

// Whether two colours differ by at most `tolerance` in every channel.
bool Near(glm::u8vec4 a, glm::u8vec4 b, int tolerance = 3);

}  // namespace rendertest
