/*
 * Gives the render tests their files and their pixels. TempDataFolder makes an empty folder,
 * points the engine at it and clears loaded assets, then puts the previous folder back when
 * destroyed; its write methods fill the folder by asset name in between. SoftwareCanvas stacks a
 * surface, an SDL renderer, a backend and a Renderer, each built on the one before, and reads
 * colours straight from the surface.
 */
#include "RenderTestSupport.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderAssets.h"

namespace rendertest {

namespace {

// Writes the lowest byte first whatever the machine's own order: 8000 is 0x1F40, so four bytes
// come out as 40 1F 00 00.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

TempDataFolder::TempDataFolder() {
    // The folder is named after the running test, so it can only be made while a test runs;
    // outside one this pointer is null.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    // Parameterised tests have slashes in their names, which would otherwise split the name into
    // nested folders.
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    m_path = std::filesystem::temp_directory_path() /
             ("glimrath-render-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path / "Image");
    std::filesystem::create_directories(m_path / "Sound");
    std::filesystem::create_directories(m_path / "Prefab");
    m_previous = engine::DataFolder();
    engine::SetDataFolder(m_path);
    engine::RegisterTextureLoader();
    engine::RegisterAudioClipLoader();
    engine::RegisterPrefabLoader();
    engine::AssetDatabase::Get().Clear();
}

TempDataFolder::~TempDataFolder() {
    // Assets go before the folder is switched back, so a picture loaded from here cannot answer
    // for the same path elsewhere.
    engine::AssetDatabase::Get().Clear();
    engine::SetDataFolder(m_previous);
    std::filesystem::remove_all(m_path);
}

void TempDataFolder::WritePicture(const std::string& name, int width, int height,
                                  glm::u8vec4 color) const {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        for (int c = 0; c < 4; ++c) pixels.push_back(color[c]);
    }
    // A name may hold a folder of its own, such as "UI/Dot", which has to exist before the picture
    // is saved.
    std::filesystem::create_directories((m_path / "Image" / name).parent_path());
    ASSERT_TRUE(engine::SavePng(m_path / "Image" / (name + ".png"), width, height, pixels));
}

void TempDataFolder::WriteSound(const std::string& name, double seconds, int frequency) const {
    const auto frames = static_cast<std::uint32_t>(seconds * frequency);
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(m_path / "Sound" / (name + ".wav"), std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);  // format chunk size
    PutLittleEndian(out, 1, 2);   // PCM
    PutLittleEndian(out, 1, 2);   // mono
    PutLittleEndian(out, static_cast<std::uint32_t>(frequency), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(frequency) * 2, 4);  // bytes a second
    PutLittleEndian(out, 2, 2);                                          // bytes a frame
    PutLittleEndian(out, 16, 2);                                         // bits a sample
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i) PutLittleEndian(out, 0, 2);
}

void TempDataFolder::WriteFile(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((m_path / relative).parent_path());
    std::ofstream(m_path / relative) << text;
}

SoftwareCanvas::SoftwareCanvas(int width, int height)
    : m_surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
      m_sdlRenderer(SDL_CreateSoftwareRenderer(m_surface)),
      m_backend(std::make_unique<engine::SdlRenderBackend>(m_sdlRenderer)),
      m_renderer(std::make_unique<engine::Renderer>(*m_backend)) {}

SoftwareCanvas::~SoftwareCanvas() {
    // Taken down in reverse order of building, since each layer uses the one below it; the surface
    // goes last because the SDL renderer draws into it.
    m_renderer.reset();
    m_backend.reset();
    SDL_DestroyRenderer(m_sdlRenderer);
    SDL_FreeSurface(m_surface);
}

glm::u8vec4 SoftwareCanvas::Pixel(int x, int y) const {
    // SDL queues drawing until something needs the result.
    SDL_RenderFlush(m_sdlRenderer);
    // Rows are stepped by pitch, as SDL may pad them beyond width * 4 bytes.
    const auto* row = static_cast<const std::uint8_t*>(m_surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * m_surface->pitch;
    const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool Near(glm::u8vec4 a, glm::u8vec4 b, int tolerance) {
    for (int c = 0; c < 4; ++c) {
        if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > tolerance) return false;
    }
    return true;
}

}  // namespace rendertest
