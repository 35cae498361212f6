#include "platform/render/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/render/Texture.h"

namespace engine {

namespace {

// Transparent pixels between glyphs, so linear filtering never samples a neighbour.
constexpr int PADDING = 1;

struct InkBox {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool Empty() const { return right < left; }
};

InkBox FindInk(const SDL_Surface& rgba) {
    InkBox box{rgba.w, rgba.h, -1, -1};
    const auto* pixels = static_cast<const Uint8*>(rgba.pixels);
    for (int y = 0; y < rgba.h; ++y) {
        for (int x = 0; x < rgba.w; ++x) {
            if (pixels[y * rgba.pitch + x * 4 + 3] == 0) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

}  // namespace

Expected<std::unique_ptr<Font>> Font::Open(const std::filesystem::path& file, int pixelSize) {
    if (TTF_WasInit() == 0) return Error{"the font library is not started"};
    TTF_Font* face = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!face) return Error{file.string() + ": cannot open the font: " + TTF_GetError()};
    return std::unique_ptr<Font>(new Font(face, pixelSize));
}

Font::Font(_TTF_Font* face, int pixelSize)
    : m_face(face),
      m_pixelSize(pixelSize),
      m_lineHeight(TTF_FontLineSkip(face)),
      m_ascent(TTF_FontAscent(face)),
      m_pageSize(pixelSize > 48 ? 1024 : 512) {
    TTF_SetFontKerning(m_face, 1);
}

Font::~Font() {
    TTF_CloseFont(m_face);
}

const Glyph& Font::GetGlyph(char32_t code) {
    auto it = m_glyphs.find(code);
    if (it == m_glyphs.end()) it = m_glyphs.emplace(code, Rasterise(code)).first;
    return it->second;
}

int Font::Kerning(char32_t previous, char32_t code) const {
    return std::max(TTF_GetFontKerningSizeGlyphs32(m_face, previous, code), -m_pixelSize);
}

Glyph Font::Rasterise(char32_t code) {
    Glyph glyph;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    if (TTF_GlyphMetrics32(m_face, code, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0)
        return glyph;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(m_face, code, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return glyph;
    const InkBox ink = FindInk(*rgba);
    if (!ink.Empty()) {
        const glm::ivec2 size{ink.right - ink.left + 1, ink.bottom - ink.top + 1};
        glyph.atlasRect = Allocate(size, glyph.page);
        // The rendered surface starts at the line's top, and left of the pen
        // by the glyph's overhang when it reaches back (as 'j' does).
        glyph.offset = {std::min(minX, 0) + ink.left, ink.top};
        std::vector<std::uint8_t> pixels(static_cast<size_t>(size.x) * size.y * 4);
        const auto* source = static_cast<const Uint8*>(rgba->pixels);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                std::uint8_t* out = &pixels[(static_cast<size_t>(y) * size.x + x) * 4];
                out[0] = out[1] = out[2] = 255;
                out[3] = source[(ink.top + y) * rgba->pitch + (ink.left + x) * 4 + 3];
            }
        }
        (void)m_pages[glyph.page]->UpdatePixels(glyph.atlasRect, pixels);
    }
    SDL_FreeSurface(rgba);
    return glyph;
}

IntRect Font::Allocate(glm::ivec2 size, int& page) {
    const glm::ivec2 padded = size + PADDING;
    const int pageSize = std::max({m_pageSize, padded.x + PADDING, padded.y + PADDING});
    if (!m_pages.empty() && m_cursor.x + padded.x > m_pages.back()->width()) {
        m_cursor = {PADDING, m_cursor.y + m_shelfHeight};
        m_shelfHeight = 0;
    }
    if (m_pages.empty() || m_cursor.y + padded.y > m_pages.back()->height() ||
        m_cursor.x + padded.x > m_pages.back()->width()) {
        // White where there is no ink too, so filtering at a glyph's edge fades
        // its alpha without darkening its colour.
        std::vector<std::uint8_t> clearWhite(static_cast<size_t>(pageSize) * pageSize * 4, 255);
        for (size_t i = 3; i < clearWhite.size(); i += 4) clearWhite[i] = 0;
        m_pages.push_back(Texture::Create(pageSize, pageSize, std::move(clearWhite)));
        m_cursor = {PADDING, PADDING};
        m_shelfHeight = 0;
    }
    page = static_cast<int>(m_pages.size()) - 1;
    const IntRect rect{m_cursor.x, m_cursor.y, size.x, size.y};
    m_cursor.x += padded.x;
    m_shelfHeight = std::max(m_shelfHeight, padded.y);
    return rect;
}

}  // namespace engine
