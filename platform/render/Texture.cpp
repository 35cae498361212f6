#include "platform/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

size_t PixelBytes(int width, int height) {
    return static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) *
           Texture::BYTES_PER_PIXEL;
}

}  // namespace

Texture::Texture(int width, int height, bool renderTarget, std::vector<std::uint8_t> pixels)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_renderTarget(renderTarget),
      m_pixels(std::move(pixels)) {
    if (!m_renderTarget) m_pixels.resize(PixelBytes(m_width, m_height), 0);
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<std::uint8_t> rgba) {
    return std::shared_ptr<Texture>(new Texture(width, height, false, std::move(rgba)));
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height) {
    return std::shared_ptr<Texture>(new Texture(width, height, true, {}));
}

Expected<std::shared_ptr<Texture>> Texture::LoadFile(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return Error{file.string() + ": cannot read the picture: " + IMG_GetError()};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Error{file.string() + ": cannot convert the picture: " + SDL_GetError()};
    std::vector<std::uint8_t> pixels(PixelBytes(rgba->w, rgba->h));
    const size_t row = static_cast<size_t>(rgba->w) * BYTES_PER_PIXEL;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            pixels.data() + row * y,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y,
            row);
    }
    SDL_UnlockSurface(rgba);
    auto texture = Create(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

const std::uint8_t* Texture::Pixel(int x, int y) const {
    return m_pixels.data() + (static_cast<size_t>(y) * m_width + x) * BYTES_PER_PIXEL;
}

Status Texture::UpdatePixels(const IntRect& rect, std::span<const std::uint8_t> rgba, int pitch) {
    if (m_renderTarget) return Error{"a render target's pixels are drawn by its camera, not set"};
    if (rect.Empty()) return Ok();
    if (rect.Intersect({0, 0, m_width, m_height}) != rect) {
        return Error{"the region " + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
                     std::to_string(rect.width) + "x" + std::to_string(rect.height) +
                     " is outside the " + std::to_string(m_width) + "x" + std::to_string(m_height) +
                     " picture"};
    }
    const size_t row = static_cast<size_t>(rect.width) * BYTES_PER_PIXEL;
    const size_t stride = pitch > 0 ? static_cast<size_t>(pitch) : row;
    if (stride < row || rgba.size() < stride * (rect.height - 1) + row) {
        return Error{"the pixel buffer is too small for the region"};
    }
    for (int y = 0; y < rect.height; ++y) {
        std::memcpy(m_pixels.data() +
                        (static_cast<size_t>(rect.y + y) * m_width + rect.x) * BYTES_PER_PIXEL,
                    rgba.data() + stride * y, row);
    }
    m_dirty = m_dirty.Union(rect);
    return Ok();
}

void Texture::SetHandle(std::unique_ptr<TextureHandle> handle) const {
    m_handle = std::move(handle);
}

}  // namespace engine
