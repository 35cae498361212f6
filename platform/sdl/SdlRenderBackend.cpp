#include "platform/sdl/SdlRenderBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "platform/log/Log.h"
#include "platform/render/PictureShrink.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

void SetDrawColor(SDL_Renderer* renderer, const glm::vec4& color) {
    SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
}

// The renderer's first texture layout when it is one of four 8-bit channels
// with alpha (both SDL's software and OpenGL renderers list ARGB first);
// our own RGBA otherwise.
std::uint32_t TextureFormatOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0) {
        const std::uint32_t first = info.texture_formats[0];
        if (first == SDL_PIXELFORMAT_ARGB8888 || first == SDL_PIXELFORMAT_ABGR8888) return first;
    }
    return std::uint32_t{SDL_PIXELFORMAT_RGBA32};
}

// The most pixel bytes converted to the renderer's layout at once.
constexpr int CONVERT_BYTES = 256 * 1024;

// Marks, in an SDL texture's user data, a picture with no transparent pixel.
char g_opaqueMark;

bool RegionOpaque(const Texture& texture, const IntRect& rect) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        const std::uint8_t* pixel = texture.Pixel(rect.x, y);
        for (int x = 0; x < rect.width; ++x, pixel += Texture::BYTES_PER_PIXEL) {
            if (pixel[3] != 255) return false;
        }
    }
    return true;
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer)
    : m_renderer(renderer), m_software(IsSoftware(renderer)), m_format(TextureFormatOf(renderer)) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    m_viewport = {0, 0, width, height};
}

void SdlRenderBackend::DestroyLevels(Levels* levels) {
    for (SDL_Texture* made : levels->level) {
        if (made) SDL_DestroyTexture(made);
    }
    delete levels;
}

void SdlRenderBackend::CopyRgba(SDL_Texture* made, const std::uint8_t* first, int pitch,
                                const IntRect& rect) {
    if (m_format == SDL_PIXELFORMAT_RGBA32) {
        const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
        SDL_UpdateTexture(made, &area, first, pitch);
        return;
    }
    // A band of rows at a time: a large picture needs no second copy of
    // itself, not even for a moment.
    const int rowBytes = rect.width * Texture::BYTES_PER_PIXEL;
    const int band = std::clamp(CONVERT_BYTES / std::max(rowBytes, 1), 1, rect.height);
    m_converted.resize(static_cast<size_t>(rowBytes) * static_cast<size_t>(band));
    for (int top = 0; top < rect.height; top += band) {
        const int rows = std::min(band, rect.height - top);
        SDL_ConvertPixels(rect.width, rows, SDL_PIXELFORMAT_RGBA32,
                          first + static_cast<size_t>(pitch) * static_cast<size_t>(top), pitch,
                          m_format, m_converted.data(), rowBytes);
        const SDL_Rect part{rect.x, rect.y + top, rect.width, rows};
        SDL_UpdateTexture(made, &part, m_converted.data(), rowBytes);
    }
}

void SdlRenderBackend::CopyPixels(SDL_Texture* made, const Texture& texture, const IntRect& rect,
                                  int level) {
    const int pitch = texture.width() * Texture::BYTES_PER_PIXEL;
    if (level == 0) {
        CopyRgba(made, texture.Pixel(rect.x, rect.y), pitch, rect);
    } else {
        const int factor = 1 << level;
        const IntRect area = ShrunkRect(rect, factor)
                                 .Intersect({0, 0, ShrunkSide(texture.width(), factor),
                                             ShrunkSide(texture.height(), factor)});
        const ShrunkPicture shrunk = ShrinkPicture(texture.Pixel(0, 0), texture.width(),
                                                   texture.height(), pitch, factor, area);
        if (!area.Empty())
            CopyRgba(made, shrunk.rgba.data(), area.width * Texture::BYTES_PER_PIXEL, area);
    }
    // Whether the picture still has no transparent pixel after the change.
    const bool opaque = SDL_GetTextureUserData(made) == &g_opaqueMark ||
                        (rect.width == texture.width() && rect.height == texture.height());
    SDL_SetTextureUserData(made, opaque && RegionOpaque(texture, rect) ? &g_opaqueMark : nullptr);
}

SdlRenderBackend::~SdlRenderBackend() {
    SdlTexture::ReleaseAll(m_textures);
}

SDL_Texture* SdlRenderBackend::Upload(const Texture& texture, int level) {
    auto* handle = dynamic_cast<SdlTexture*>(texture.handle());
    if (handle && handle->BelongsTo(m_textures)) {
        const IntRect& dirty = texture.dirtyRect();
        if (!dirty.Empty()) {
            const Levels& made = *handle->resource();
            for (int k = 0; k < LEVELS; ++k) {
                if (made.level[k]) CopyPixels(made.level[k], texture, dirty, k);
            }
            texture.ClearDirty();
        }
    } else {
        auto made = std::make_unique<SdlTexture>(m_textures, new Levels, DestroyLevels);
        handle = made.get();
        texture.SetHandle(std::move(made));
        texture.ClearDirty();
    }
    Levels& levels = *handle->resource();
    if (!levels.level[level]) MakeLevels(texture, levels);
    return levels.level[level];
}

SDL_Texture* SdlRenderBackend::CreateSdlTexture(const Texture& texture, int width, int height) {
    const int access =
        texture.isRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* made = SDL_CreateTexture(
        m_renderer, texture.isRenderTarget() ? std::uint32_t{SDL_PIXELFORMAT_RGBA32} : m_format,
        access, width, height);
    if (!made) {
        if (!m_failureLogged) log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        m_failureLogged = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, texture.filter() == Texture::Filter::Linear
                                      ? SDL_ScaleModeLinear
                                      : SDL_ScaleModeNearest);
    return made;
}

void SdlRenderBackend::MakeLevels(const Texture& texture, Levels& levels) {
    if (texture.isRenderTarget()) {
        SDL_Texture* made = CreateSdlTexture(texture, texture.width(), texture.height());
        if (!made) return;
        // A target's first contents are whatever the driver left there.
        SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
        SDL_SetRenderTarget(m_renderer, made);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
        SDL_RenderClear(m_renderer);
        SDL_SetRenderTarget(m_renderer, previous);
        levels.level[0] = made;
        return;
    }
    // One read of the pixels makes every level, each shrunk from the one
    // before: a picture drawn at another size later (a camera zooming, a
    // popup growing) never reads its picture again. A renderer that draws
    // no shrunk copies makes the picture alone.
    const IntRect whole{0, 0, texture.width(), texture.height()};
    const bool opaque = RegionOpaque(texture, whole);
    const std::uint8_t* pixels = texture.Pixel(0, 0);
    int width = texture.width();
    int height = texture.height();
    ShrunkPicture shrunk;
    for (int k = 0; k < (m_software ? LEVELS : 1); ++k) {
        if (k > 0) {
            ShrunkPicture next =
                ShrinkPicture(pixels, width, height, width * Texture::BYTES_PER_PIXEL, 2,
                              {0, 0, ShrunkSide(width, 2), ShrunkSide(height, 2)});
            shrunk = std::move(next);
            pixels = shrunk.rgba.data();
            width = shrunk.width;
            height = shrunk.height;
        }
        if (levels.level[k]) continue;
        SDL_Texture* made = CreateSdlTexture(texture, width, height);
        if (!made) break;
        CopyRgba(made, pixels, width * Texture::BYTES_PER_PIXEL, {0, 0, width, height});
        SDL_SetTextureUserData(made, opaque ? &g_opaqueMark : nullptr);
        levels.level[k] = made;
    }
    // The renderer holds the picture now; a file's pixels need not be held
    // twice.
    texture.ReleasePixels();
}

int SdlRenderBackend::LevelFor(const Texture& texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) const {
    if (!m_software || texture.isRenderTarget()) return 0;
    // Screen pixels per picture pixel, the most along any edge drawn.
    const glm::vec2 size = texture.size();
    float densest = 0.0f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        for (size_t e = 0; e < 3; ++e) {
            const Vertex& a = vertices[static_cast<size_t>(indices[i + e])];
            const Vertex& b = vertices[static_cast<size_t>(indices[i + (e + 1) % 3])];
            const float texels = glm::length((b.uv - a.uv) * size);
            if (texels >= 1.0f)
                densest = std::max(densest, glm::length(b.position - a.position) / texels);
        }
    }
    return LevelForDensity(densest);
}

int SdlRenderBackend::LevelForDensity(float density) {
    if (!(density > 0.0f)) return 0;
    // The smallest copy that still has a pixel for every pixel drawn (give
    // or take the rounding of a quad's corners).
    constexpr float ROUNDING = 1.02f;
    int level = 0;
    while (level + 1 < LEVELS && density * static_cast<float>(1 << (level + 1)) <= ROUNDING)
        ++level;
    return level;
}

glm::ivec2 SdlRenderBackend::SetTarget(const Texture* target) {
    // Only render targets can be drawn into; anything else draws nowhere
    // rather than over the main view.
    SDL_Texture* sdlTarget = target && target->isRenderTarget() ? Upload(*target) : nullptr;
    m_targetLost = target && (!sdlTarget || SDL_SetRenderTarget(m_renderer, sdlTarget) != 0);
    if (!target) SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (target) {
        SDL_RenderSetViewport(m_renderer, nullptr);
        return {target->width(), target->height()};
    }
    const SDL_Rect viewport{m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height};
    SDL_RenderSetViewport(m_renderer, &viewport);
    return {m_viewport.width, m_viewport.height};
}

void SdlRenderBackend::ClearOutput(const glm::vec4& color) {
    m_targetLost = false;
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetViewport(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SetDrawColor(m_renderer, color);
    SDL_RenderClear(m_renderer);
}

void SdlRenderBackend::Clear(const glm::vec4& color) {
    if (m_targetLost) return;
    // SDL_RenderClear ignores the viewport; filling it keeps the bars black.
    SDL_Rect viewport;
    SDL_RenderGetViewport(m_renderer, &viewport);
    const SDL_Rect all{0, 0, viewport.w, viewport.h};
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SetDrawColor(m_renderer, color);
    SDL_RenderFillRect(m_renderer, &all);
}

void SdlRenderBackend::SetClip(std::optional<IntRect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

void SdlRenderBackend::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
    if (m_targetLost) return;
    SDL_Texture* sdlTexture =
        texture ? Upload(*texture, LevelFor(*texture, vertices, indices)) : nullptr;
    if (texture && !sdlTexture) return;
    m_scratch.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        m_scratch[i] = {
            {v.position.x, v.position.y},
            {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
            {v.uv.x, v.uv.y}};
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    if (sdlTexture) {
        // An opaque picture drawn opaque covers what is under it whether it
        // is mixed in or not.
        const bool opaque = SDL_GetTextureUserData(sdlTexture) == &g_opaqueMark &&
                            std::all_of(m_scratch.begin(), m_scratch.end(),
                                        [](const SDL_Vertex& v) { return v.color.a == 255; });
        SDL_SetTextureBlendMode(sdlTexture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(m_renderer, sdlTexture, m_scratch.data(), static_cast<int>(m_scratch.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderBackend::Prepare(const Texture& texture) {
    if (!texture.isRenderTarget()) Upload(texture);
}

Expected<std::vector<std::uint8_t>> SdlRenderBackend::ReadMainView() {
    SetTarget(nullptr);
    std::vector<std::uint8_t> pixels(static_cast<size_t>(m_viewport.width) * m_viewport.height * 4);
    // With no rectangle SDL reads the viewport, which is the main view.
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             m_viewport.width * 4) != 0) {
        return Error{std::string("cannot read the view's pixels: ") + SDL_GetError()};
    }
    return pixels;
}

}  // namespace engine
