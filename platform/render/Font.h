#pragma once
// One typeface at one pixel size, with its glyphs rasterised on first use
// into atlas pages (textures of white pixels whose alpha is the coverage, so
// the vertex colour gives the text its colour). A character the typeface's
// own face lacks comes from the first fallback face that has it (Hangul and
// CJK from a system font), set on the first face's baseline; fallback faces
// open only when a text first needs one.

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/Expected.h"
#include "platform/render/IntRect.h"

// SDL_ttf's face, declared here so the headers game code includes need no SDL.
struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace engine {

class Texture;

// A face of a font file (a collection such as a .ttc holds several).
struct FontFace {
    std::filesystem::path file;
    int index = 0;
};

struct Glyph {
    int page = -1;         // atlas page; -1 for glyphs without ink (a space)
    IntRect atlasRect;     // the ink's pixels in the page
    glm::ivec2 offset{0};  // the ink's top left relative to the pen at the line's top
    int advance = 0;
    int face = 0;          // which of the font's faces drew it
    bool missing = false;  // no face has the character: the first face's box is shown
};

class Font {
public:
    // `faces[0]` is the typeface; the rest are its fallbacks, in order.
    static Expected<std::unique_ptr<Font>> Open(std::vector<FontFace> faces, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return m_pixelSize; }
    int lineHeight() const { return m_lineHeight; }
    int ascent() const { return m_ascent; }

    // References stay valid while the font lives.
    const Glyph& GetGlyph(char32_t code);
    // Between two characters of the same face; none across faces.
    int Kerning(char32_t previous, char32_t code);
    const Texture& page(int index) const { return *m_pages.at(index); }
    int pageCount() const { return static_cast<int>(m_pages.size()); }

private:
    Font(std::vector<FontFace> faces, _TTF_Font* first, int pixelSize);
    // The first face that has `code`, or -1.
    int FaceOf(char32_t code);
    // Face `index`, opened on first use; nullptr when it cannot be opened.
    _TTF_Font* OpenedFace(int index);
    Glyph Rasterise(char32_t code);
    // Finds room for a glyph of `size` pixels, opening a new page when full.
    IntRect Allocate(glm::ivec2 size, int& page);

    std::vector<FontFace> m_faceFiles;
    // Parallel to m_faceFiles; nullptr until opened (or when opening failed).
    std::vector<_TTF_Font*> m_faces;
    std::vector<bool> m_tried;
    int m_pixelSize;
    int m_lineHeight;
    int m_ascent;
    int m_pageSize;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::vector<std::shared_ptr<Texture>> m_pages;
    // Shelf packing on the newest page: glyphs fill a row left to right, and a
    // new row starts below the tallest glyph of the previous one.
    glm::ivec2 m_cursor{0};
    int m_shelfHeight = 0;
};

}  // namespace engine
