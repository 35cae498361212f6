#pragma once
// The SDL_Renderer backend: triangles through SDL_RenderGeometry, textures
// uploaded on first use and then only where they changed, render targets as
// SDL target textures. It works over a window's renderer or a software
// renderer drawing into a surface (benchmarks, tests without a display).
// Textures are kept in the renderer's own pixel layout, and a picture with no
// transparent pixel is drawn without blending while it is drawn fully
// opaque: SDL's software renderer then copies instead of mixing pixels (and
// skips a conversion of every pixel it copies); the picture is the same.
// The software renderer draws a picture drawn much smaller than its pixels
// from a copy shrunk by 2, 4 or 8 (PictureShrink.h), made with the picture's
// upload: SDL would otherwise stretch the whole picture through a temporary
// surface on every draw.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/Expected.h"
#include "platform/render/BackendHandle.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlRenderBackend final : public RenderBackend {
public:
    // Draws with `renderer`, which must outlive the backend.
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    // Releases every SDL texture it made; textures still alive upload again
    // to whichever backend draws them next.
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // Where the main view lies in the renderer's output (the letterbox).
    void SetMainViewport(const IntRect& viewport) { m_viewport = viewport; }
    const IntRect& mainViewport() const { return m_viewport; }
    // Fills the renderer's whole output (the bars around the view).
    void ClearOutput(const glm::vec4& color);
    // The main view's pixels, RGBA rows top first.
    Expected<std::vector<std::uint8_t>> ReadMainView();

    glm::ivec2 SetTarget(const Texture* target) override;
    void Clear(const glm::vec4& color) override;
    void SetClip(std::optional<IntRect> clip) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void Prepare(const Texture& texture) override;

    int liveTextureCount() const { return static_cast<int>(m_textures.members().size()); }

private:
    // The picture (level 0) and, for the software renderer, its copies
    // shrunk by 2, 4 and 8, all made when the picture is first drawn.
    static constexpr int LEVELS = 4;
    struct Levels {
        std::array<SDL_Texture*, LEVELS> level{};
    };
    using SdlTexture = BackendHandle<TextureHandle, Levels>;
    static void DestroyLevels(Levels* levels);

    // The texture's SDL texture at `level`, made or brought up to date;
    // nullptr when SDL cannot make it.
    SDL_Texture* Upload(const Texture& texture, int level = 0);
    SDL_Texture* CreateSdlTexture(const Texture& texture, int width, int height);
    // Makes the levels not made yet.
    void MakeLevels(const Texture& texture, Levels& levels);
    // Copies `rect` of the texture's pixels into `made` at `level`, in the renderer's layout.
    void CopyPixels(SDL_Texture* made, const Texture& texture, const IntRect& rect, int level);
    void CopyRgba(SDL_Texture* made, const std::uint8_t* first, int pitch, const IntRect& rect);
    // The level a software renderer draws `vertices` of `texture` from.
    int LevelFor(const Texture& texture, std::span<const Vertex> vertices,
                 std::span<const int> indices) const;
    // The level for pictures drawn at `density` screen pixels a picture pixel.
    static int LevelForDensity(float density);

    SDL_Renderer* m_renderer;
    bool m_software;
    // The layout textures are kept in (SDL_PixelFormatEnum).
    std::uint32_t m_format;
    std::vector<std::uint8_t> m_converted;
    IntRect m_viewport;
    SdlTexture::List m_textures;
    std::vector<SDL_Vertex> m_scratch;
    bool m_failureLogged = false;
    // The current target could not be made: drawing goes nowhere instead of
    // into the main view.
    bool m_targetLost = false;
};

}  // namespace engine
