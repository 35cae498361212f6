#pragma once
// A picture to draw: RGBA pixels kept in memory (rows top first), or a render
// target a camera draws into. The pixels stay on the CPU side so headless runs
// need no display and code can read and change them; a backend uploads a
// texture when it first draws it, and afterwards only the region that
// UpdatePixels touched. A PNG file may be decoded when its pixels are first
// read or drawn, knowing only its size until then: headless runs do not pay
// for pictures they never look at (a window decodes on load, so a first
// explosion does not stall a frame).

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <vector>

#include "platform/assets/AssetKind.h"
#include "platform/base/Expected.h"
#include "platform/render/IntRect.h"

namespace engine {

// What a backend keeps for a texture (an SDL texture); it is released with
// the texture, and the backend that made it may be gone first.
class TextureHandle {
public:
    virtual ~TextureHandle() = default;
};

// When a picture file's pixels are decoded.
enum class PictureDecode { OnLoad, OnFirstUse };

class Texture {
public:
    enum class Filter { Linear, Nearest };

    static constexpr int BYTES_PER_PIXEL = 4;

    // `rgba` holds width × height pixels; a shorter buffer is filled with clear pixels.
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t> rgba);
    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height);
    // Opens an image file (PNG) without needing a display. Decoded on first
    // use, a PNG's size comes from its header, and a file that then fails to
    // decode reads as clear pixels, with a logged error.
    static Expected<std::shared_ptr<Texture>> LoadFile(
        const std::filesystem::path& file, PictureDecode decode = PictureDecode::OnLoad);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return m_width; }
    int height() const { return m_height; }
    glm::vec2 size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    bool isRenderTarget() const { return m_renderTarget; }
    Filter filter() const { return m_filter; }
    void SetFilter(Filter filter) { m_filter = filter; }

    // Empty for render targets.
    std::span<const std::uint8_t> pixels() const {
        Decode();
        return m_pixels;
    }
    // The four bytes of one pixel; (x, y) must be inside the picture.
    const std::uint8_t* Pixel(int x, int y) const;

    // Replaces the pixels of `rect` with `rgba`: rect.height rows of
    // rect.width pixels, each row `pitch` bytes after the previous one
    // (0: rows packed tightly). Only this region is uploaded again.
    Status UpdatePixels(const IntRect& rect, std::span<const std::uint8_t> rgba, int pitch = 0);

    // The region changed since the backend last uploaded (for backends).
    const IntRect& dirtyRect() const { return m_dirty; }
    void ClearDirty() const { m_dirty = {}; }
    TextureHandle* handle() const { return m_handle.get(); }
    void SetHandle(std::unique_ptr<TextureHandle> handle) const;

private:
    Texture(int width, int height, bool renderTarget, std::vector<std::uint8_t> pixels,
            std::filesystem::path pending = {});
    // Reads the pending file's pixels, once.
    void Decode() const;

    int m_width;
    int m_height;
    bool m_renderTarget;
    Filter m_filter = Filter::Linear;
    mutable std::vector<std::uint8_t> m_pixels;
    // The file whose pixels are not decoded yet, or empty.
    mutable std::filesystem::path m_pending;
    mutable IntRect m_dirty;
    mutable std::unique_ptr<TextureHandle> m_handle;
};

template <>
struct AssetKind<Texture> {
    static constexpr const char* name = "picture";
};

}  // namespace engine
