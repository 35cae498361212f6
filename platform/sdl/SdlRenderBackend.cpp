#include "platform/sdl/SdlRenderBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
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

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : m_renderer(renderer) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    m_viewport = {0, 0, width, height};
}

SdlRenderBackend::~SdlRenderBackend() {
    SdlTexture::ReleaseAll(m_textures);
}

SDL_Texture* SdlRenderBackend::Upload(const Texture& texture) {
    auto* handle = dynamic_cast<SdlTexture*>(texture.handle());
    if (handle && handle->BelongsTo(m_textures)) {
        const IntRect& dirty = texture.dirtyRect();
        if (!dirty.Empty()) {
            const SDL_Rect rect{dirty.x, dirty.y, dirty.width, dirty.height};
            SDL_UpdateTexture(handle->resource(), &rect, texture.Pixel(dirty.x, dirty.y),
                              texture.width() * Texture::BYTES_PER_PIXEL);
            texture.ClearDirty();
        }
        return handle->resource();
    }
    const int access =
        texture.isRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* made = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, access,
                                          texture.width(), texture.height());
    if (!made) {
        if (!m_failureLogged) log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        m_failureLogged = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, texture.filter() == Texture::Filter::Linear
                                      ? SDL_ScaleModeLinear
                                      : SDL_ScaleModeNearest);
    if (texture.isRenderTarget()) {
        // A target's first contents are whatever the driver left there.
        SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
        SDL_SetRenderTarget(m_renderer, made);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
        SDL_RenderClear(m_renderer);
        SDL_SetRenderTarget(m_renderer, previous);
    } else {
        SDL_UpdateTexture(made, nullptr, texture.pixels().data(),
                          texture.width() * Texture::BYTES_PER_PIXEL);
    }
    texture.SetHandle(std::make_unique<SdlTexture>(m_textures, made, SDL_DestroyTexture));
    texture.ClearDirty();
    return made;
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
    SDL_Texture* sdlTexture = texture ? Upload(*texture) : nullptr;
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
    SDL_RenderGeometry(m_renderer, sdlTexture, m_scratch.data(), static_cast<int>(m_scratch.size()),
                       indices.data(), static_cast<int>(indices.size()));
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
