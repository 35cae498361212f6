#pragma once
// A picture to draw: RGBA pixels kept in memory (rows top first), or a render
// target a camera draws into. The pixels stay on the CPU side so headless runs
// need no display and code can read and change them; a backend uploads a
// texture when it first draws it, and afterwards only the region that
// UpdatePixels touched. A PNG file may be decoded when its pixels are first
// read or drawn, knowing only its size until then: no run pays for pictures
// it never shows (a window's first frames come sooner and it holds only what
// it draws). A picture file's pixels that nothing changed are only a copy of
// the file: once a backend holds them it drops them (ReleasePixels), and a
// later read decodes the file again.
//
// A picture may also be a region of an atlas page (a larger texture packed
// with many pictures): it has its own size and reads its own pixels, but is
// drawn from its page, so the renderer batches the pictures of one page into
// one draw call.

#include <cstdint>
#include <filesystem>
#include <glm/common.hpp>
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
    // The picture `rect` (pixels, inside the page) of an atlas page.
    static Expected<std::shared_ptr<Texture>> CreateRegion(std::shared_ptr<const Texture> page,
                                                           const IntRect& rect);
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

    // Frees the pixels of a picture file (or an atlas region) that
    // UpdatePixels never changed (a backend that has uploaded them keeps its
    // own copy); the next read decodes the file again. Other textures keep theirs.
    void ReleasePixels() const;

    // What a backend draws: the atlas page of a region, otherwise this texture.
    const Texture& page() const { return m_page ? *m_page : *this; }
    // The page's texture coordinate of `uv` (0..1 over this picture; kept
    // inside it, so a region never samples its neighbours).
    glm::vec2 PageUv(glm::vec2 uv) const {
        return m_page ? m_uvOffset + glm::clamp(uv, glm::vec2(0.0f), glm::vec2(1.0f)) * m_uvScale
                      : uv;
    }
    // Whether the pixels are in memory now (false while a file waits to be decoded).
    bool pixelsResident() const { return m_resident; }

    // The region changed since the backend last uploaded (for backends).
    const IntRect& dirtyRect() const { return m_dirty; }
    void ClearDirty() const { m_dirty = {}; }
    TextureHandle* handle() const { return m_handle.get(); }
    void SetHandle(std::unique_ptr<TextureHandle> handle) const;

private:
    Texture(int width, int height, bool renderTarget, std::vector<std::uint8_t> pixels,
            std::filesystem::path source = {}, bool resident = true);
    // Reads the source file's pixels when they are not in memory.
    void Decode() const;

    int m_width;
    int m_height;
    bool m_renderTarget;
    Filter m_filter = Filter::Linear;
    mutable std::vector<std::uint8_t> m_pixels;
    // The picture file the pixels are read from, until UpdatePixels changes
    // them; empty for pictures made in memory.
    mutable std::filesystem::path m_source;
    mutable bool m_resident;
    // For a region: its page and where it lies on it, in the page's 0..1.
    std::shared_ptr<const Texture> m_page;
    IntRect m_pageRect;
    glm::vec2 m_uvOffset{0.0f};
    glm::vec2 m_uvScale{1.0f};
    mutable IntRect m_dirty;
    mutable std::unique_ptr<TextureHandle> m_handle;
};

template <>
struct AssetKind<Texture> {
    static constexpr const char* name = "picture";
};

}  // namespace engine
