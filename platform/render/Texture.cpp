/*
 * Keeps a picture's RGBA pixels in memory, filled at once or when first needed. m_resident says
 * whether they are there: Decode brings them in from the source file or, for an atlas region, from
 * its page, and ReleasePixels drops them if they can be brought back. Pixel and UpdatePixels call
 * Decode themselves, so callers need no loading step. Decode and ReleasePixels are const, so even
 * reading through a const texture can change what is held in memory.
 */
#include "platform/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <glm/vec2.hpp>
#include <optional>

#include "platform/log/Log.h"

namespace engine {

namespace {

// Larger sizes in a header are taken as damage; such files are decoded at once.
constexpr int MAX_HEADER_SIZE = 16384;

// The sides are widened to size_t before multiplying, so large pictures do not overflow int; a
// negative side counts as 0.
size_t PixelBytes(int width, int height) {
    return static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) *
           Texture::BYTES_PER_PIXEL;
}

// A picture as tightly packed RGBA rows, top row first, with no padding between them.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Exactly one surface is alive after the conversion step, and it is freed once its pixels have
// been copied out.
Expected<DecodedPicture> DecodeFile(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return Error{file.string() + ": cannot read the picture: " + IMG_GetError()};
    // A PNG with alpha usually decodes straight into our layout: no conversion.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // Freed before the result is checked, so a failed conversion does not leak the loaded
        // surface.
        SDL_FreeSurface(loaded);
        if (!rgba) return Error{file.string() + ": cannot convert the picture: " + SDL_GetError()};
    }
    DecodedPicture picture{rgba->w, rgba->h, {}};
    const size_t row = static_cast<size_t>(rgba->w) * Texture::BYTES_PER_PIXEL;
    SDL_LockSurface(rgba);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // A surface may pad its rows: a width of 3 needs 12 bytes but may have a pitch of 16. Without
    // padding one copy does; otherwise each row is copied without its padding.
    if (static_cast<size_t>(rgba->pitch) == row) {
        picture.rgba.assign(source, source + row * static_cast<size_t>(rgba->h));
    } else {
        picture.rgba.reserve(row * static_cast<size_t>(rgba->h));
        for (int y = 0; y < rgba->h; ++y) {
            const std::uint8_t* line = source + static_cast<size_t>(rgba->pitch) * y;
            picture.rgba.insert(picture.rgba.end(), line, line + row);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

// A PNG's size from its header (the signature, then the IHDR chunk); none
// when the file is not a PNG one can trust that far.
std::optional<glm::ivec2> PngSize(const std::filesystem::path& file) {
    static constexpr std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Holds the 8 signature bytes, the chunk's length at 8, its type at 12, the width at 16 and
    // the height at 20. A shorter file fails the read.
    std::uint8_t header[24] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    if (std::memcmp(header, SIGNATURE, sizeof SIGNATURE) != 0 ||
        std::memcmp(header + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // Bytes 00 00 01 00 give 256. A value with the top bit set turns negative and is refused by
    // the range check below.
    const auto bigEndian = [&header](int at) {
        return static_cast<int>(
            (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
            (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]});
    };
    const int width = bigEndian(16);
    const int height = bigEndian(20);
    if (width < 1 || height < 1 || width > MAX_HEADER_SIZE || height > MAX_HEADER_SIZE)
        return std::nullopt;
    return glm::ivec2{width, height};
}

}  // namespace

Texture::Texture(int width, int height, bool renderTarget, std::vector<std::uint8_t> pixels,
                 std::filesystem::path source, bool resident)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_renderTarget(renderTarget),
      m_pixels(std::move(pixels)),
      m_source(std::move(source)),
      m_resident(resident) {
    // Makes the buffer match the clamped size exactly: missing bytes become 0 and surplus ones are
    // cut. Render targets and pictures still to be decoded start without pixels.
    if (!m_renderTarget && m_resident) m_pixels.resize(PixelBytes(m_width, m_height), 0);
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<std::uint8_t> rgba) {
    return std::shared_ptr<Texture>(new Texture(width, height, false, std::move(rgba)));
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height) {
    return std::shared_ptr<Texture>(new Texture(width, height, true, {}));
}

// A region is a texture that shows part of a page. It shares ownership of the page, which
// therefore lives at least as long as the region. Pages are one level deep: a region cannot serve
// as a page itself.
Expected<std::shared_ptr<Texture>> Texture::CreateRegion(std::shared_ptr<const Texture> page,
                                                         const IntRect& rect) {
    if (!page || page->isRenderTarget() || page->m_page)
        return Error{"an atlas region needs a picture for its page"};
    // The overlap with the page equals the rectangle only when the rectangle lies fully inside it.
    if (rect.Empty() || rect.Intersect({0, 0, page->width(), page->height()}) != rect) {
        return Error{"the region " + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
                     std::to_string(rect.width) + "x" + std::to_string(rect.height) +
                     " is outside its " + std::to_string(page->width()) + "x" +
                     std::to_string(page->height()) + " page"};
    }
    // Starts without pixels; Decode copies them from the page if they are asked for.
    std::shared_ptr<Texture> region(new Texture(rect.width, rect.height, false, {}, {}, false));
    // A 128x128 region at (256, 0) of a 512x512 page gets offset {0.5, 0} and scale {0.25, 0.25}.
    region->m_uvOffset =
        glm::vec2(static_cast<float>(rect.x), static_cast<float>(rect.y)) / page->size();
    region->m_uvScale =
        glm::vec2(static_cast<float>(rect.width), static_cast<float>(rect.height)) / page->size();
    region->m_pageRect = rect;
    // Moved last, since the lines above still read the page.
    region->m_page = std::move(page);
    return region;
}

// With OnFirstUse, a PNG whose header can be read returns with its size only. Damage further on
// then shows up in Decode, which logs it, instead of as an error here. Other files are decoded now
// and report their errors to the caller.
Expected<std::shared_ptr<Texture>> Texture::LoadFile(const std::filesystem::path& file,
                                                     PictureDecode decode) {
    if (decode == PictureDecode::OnFirstUse) {
        if (const auto size = PngSize(file))
            return std::shared_ptr<Texture>(new Texture(size->x, size->y, false, {}, file, false));
    }
    auto pixels = DecodeFile(file);
    if (!pixels) return pixels.error();
    return std::shared_ptr<Texture>(new Texture(pixels.value().width, pixels.value().height, false,
                                                std::move(pixels.value().rgba), file));
}

void Texture::Decode() const {
    if (m_resident) return;
    // Set before the work, so a failed decode also counts as done and is not tried again on the
    // next access.
    m_resident = true;
    if (m_page) {
        const size_t row = static_cast<size_t>(m_width) * BYTES_PER_PIXEL;
        m_pixels.resize(row * static_cast<size_t>(m_height));
        // Copied row by row because the page's rows are longer than the region's; Pixel decodes
        // the page first if needed.
        for (int y = 0; y < m_height; ++y) {
            std::memcpy(m_pixels.data() + row * static_cast<size_t>(y),
                        m_page->Pixel(m_pageRect.x, m_pageRect.y + y), row);
        }
        // A page a backend holds already was only decoded again for this copy.
        if (m_page->handle()) m_page->ReleasePixels();
        return;
    }
    auto decoded = DecodeFile(m_source);
    // The size was already given out from the header and Pixel computes offsets with it, so a
    // picture of another size cannot be taken over.
    if (!decoded || decoded.value().width != m_width || decoded.value().height != m_height) {
        log::Error("{}", decoded
                             ? m_source.string() + ": the picture's size differs from its header"
                             : decoded.error().message);
        // Clear pixels from now on: a damaged file is not read (and logged) again.
        m_pixels.assign(PixelBytes(m_width, m_height), 0);
        m_source.clear();
        return;
    }
    m_pixels = std::move(decoded.value().rgba);
}

void Texture::ReleasePixels() const {
    // Pixels with neither a file nor a page behind them could not be restored, so they stay: those
    // given to Create, those changed by UpdatePixels and the clear ones left by a failed decode.
    if ((m_source.empty() && !m_page) || !m_resident) return;
    m_resident = false;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(m_pixels);
}

// The position must lie inside the picture. In a picture 10 wide, (2, 1) is pixel 12, at byte 48.
// Rows follow one another without padding, so the rest of the row can be read from the pointer,
// which holds until the pixels are released or replaced.
const std::uint8_t* Texture::Pixel(int x, int y) const {
    Decode();
    return m_pixels.data() + (static_cast<size_t>(y) * m_width + x) * BYTES_PER_PIXEL;
}

// Copies a block into the picture. `pitch` is the distance in bytes between the source's rows; 0
// or less means they are tightly packed. All checks come before the first copy, so an error leaves
// the pixels unchanged.
Status Texture::UpdatePixels(const IntRect& rect, std::span<const std::uint8_t> rgba, int pitch) {
    if (m_renderTarget) return Error{"a render target's pixels are drawn by its camera, not set"};
    if (m_page) return Error{"an atlas picture is drawn from its page; its pixels cannot be set"};
    if (rect.Empty()) return Ok();
    // The whole picture must be in memory first, as the update replaces only part of it.
    Decode();
    if (rect.Intersect({0, 0, m_width, m_height}) != rect) {
        return Error{"the region " + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
                     std::to_string(rect.width) + "x" + std::to_string(rect.height) +
                     " is outside the " + std::to_string(m_width) + "x" + std::to_string(m_height) +
                     " picture"};
    }
    const size_t row = static_cast<size_t>(rect.width) * BYTES_PER_PIXEL;
    const size_t stride = pitch > 0 ? static_cast<size_t>(pitch) : row;
    // The last row needs no padding after it: 2x3 pixels at pitch 16 take 16 * 2 + 8 = 40 bytes.
    if (stride < row || rgba.size() < stride * (rect.height - 1) + row) {
        return Error{"the pixel buffer is too small for the region"};
    }
    for (int y = 0; y < rect.height; ++y) {
        std::memcpy(m_pixels.data() +
                        (static_cast<size_t>(rect.y + y) * m_width + rect.x) * BYTES_PER_PIXEL,
                    rgba.data() + stride * y, row);
    }
    // Repeated updates widen one rectangle that covers them all.
    m_dirty = m_dirty.Union(rect);
    // The pixels are no longer the file's: they stay in memory from now on.
    m_source.clear();
    return Ok();
}

// Takes ownership and destroys the handle held before. Once a page has a handle, Decode releases
// the page's pixels after copying a region from it.
void Texture::SetHandle(std::unique_ptr<TextureHandle> handle) const {
    m_handle = std::move(handle);
}

}  // namespace engine
