#include "platform/render/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {

// Transparent pixels between glyphs, so linear filtering never samples a neighbour.
constexpr int PADDING = 1;
// Pixels a side of a new glyph page (a glyph larger than that gets a page of its own size).
constexpr int PAGE_SIZE = 512;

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

Expected<std::unique_ptr<Font>> Font::Open(std::vector<FontFace> faces, int pixelSize) {
    if (TTF_WasInit() == 0) return Error{"the font library is not started"};
    if (faces.empty()) return Error{"a font needs a face"};
    const FontFace& first = faces.front();
    TTF_Font* face = TTF_OpenFontIndex(first.file.string().c_str(), pixelSize, first.index);
    if (!face) return Error{first.file.string() + ": cannot open the font: " + TTF_GetError()};
    return std::unique_ptr<Font>(new Font(std::move(faces), face, pixelSize));
}

Font::Font(std::vector<FontFace> faces, _TTF_Font* first, int pixelSize)
    : m_faceFiles(std::move(faces)),
      m_faces(m_faceFiles.size(), nullptr),
      m_tried(m_faceFiles.size(), false),
      m_pixelSize(pixelSize),
      m_lineHeight(TTF_FontLineSkip(first)),
      m_ascent(TTF_FontAscent(first)),
      // Small pages at every size: a large size draws few characters (a
      // title), and a page is held twice, here and by the backend.
      m_pageSize(PAGE_SIZE) {
    m_faces[0] = first;
    m_tried[0] = true;
    TTF_SetFontKerning(first, 1);
}

Font::~Font() {
    for (TTF_Font* face : m_faces) {
        if (face) TTF_CloseFont(face);
    }
}

_TTF_Font* Font::OpenedFace(int index) {
    if (!m_tried[index]) {
        m_tried[index] = true;
        const FontFace& file = m_faceFiles[index];
        m_faces[index] = TTF_OpenFontIndex(file.file.string().c_str(), m_pixelSize, file.index);
        if (m_faces[index]) {
            TTF_SetFontKerning(m_faces[index], 1);
        } else {
            log::Warning("{}: cannot open the fallback font: {}", file.file.string(),
                         TTF_GetError());
        }
    }
    return m_faces[index];
}

int Font::FaceOf(char32_t code) {
    for (int i = 0; i < static_cast<int>(m_faces.size()); ++i) {
        TTF_Font* face = OpenedFace(i);
        if (face && TTF_GlyphIsProvided32(face, code) != 0) return i;
    }
    return -1;
}

const Glyph& Font::GetGlyph(char32_t code) {
    auto it = m_glyphs.find(code);
    if (it == m_glyphs.end()) it = m_glyphs.emplace(code, Rasterise(code)).first;
    return it->second;
}

int Font::Kerning(char32_t previous, char32_t code) {
    const int face = GetGlyph(previous).face;
    if (face != GetGlyph(code).face) return 0;
    return std::max(TTF_GetFontKerningSizeGlyphs32(m_faces[face], previous, code), -m_pixelSize);
}

Glyph Font::Rasterise(char32_t code) {
    Glyph glyph;
    const int found = FaceOf(code);
    glyph.missing = found < 0;
    glyph.face = glyph.missing ? 0 : found;
    TTF_Font* face = m_faces[glyph.face];
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    if (TTF_GlyphMetrics32(face, code, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0)
        return glyph;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, code, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return glyph;
    const InkBox ink = FindInk(*rgba);
    if (!ink.Empty()) {
        const glm::ivec2 size{ink.right - ink.left + 1, ink.bottom - ink.top + 1};
        glyph.atlasRect = Allocate(size, glyph.page);
        // The rendered surface starts at the face's line top, and left of the
        // pen by the glyph's overhang when it reaches back (as 'j' does). A
        // fallback face's line top moves so that its baseline meets the
        // font's.
        const int baselineShift = m_ascent - TTF_FontAscent(face);
        glyph.offset = {std::min(minX, 0) + ink.left, ink.top + baselineShift};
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
