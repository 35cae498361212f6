#pragma once
// The game's one typeface at every size text is drawn at. The face is the
// data folder's Font/ one when there is one, else the system's Comfortaa
// Bold, else DejaVu. Characters it lacks (Hangul, CJK) come from a system
// CJK font (Noto Sans CJK, else Nanum Gothic, as Debian installs them), so
// every language of the string files draws. Rasterising needs no display,
// so headless code can measure text too.

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/Font.h"

namespace engine {

class FontLibrary {
public:
    static constexpr int MIN_PIXEL_SIZE = 4;
    static constexpr int MAX_PIXEL_SIZE = 512;

    static FontLibrary& Get();

    // The face at about `pixelSize` (see SizeClass); nullptr when no font
    // file can be opened, which is logged once.
    Font* FontOfSize(int pixelSize);
    // The size a request is served at: exact up to 32 px, coarser above, so
    // that zooming text does not open a face for every size it passes.
    static int SizeClass(int pixelSize);
    // The file FontOfSize opens, or empty when none is found.
    std::filesystem::path FindFontFile() const;
    // The faces characters missing from that file come from, in order; empty
    // when no CJK font is installed.
    static std::vector<FontFace> FindFallbackFaces();
    // Closes every face, so the next request looks for the file again (for
    // a changed data folder).
    void Reset();

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    FontLibrary();
    ~FontLibrary();

    bool m_started = false;
    bool m_failureLogged = false;
    std::vector<FontFace> m_faces;  // the typeface's file first, then the fallbacks
    std::map<int, std::unique_ptr<Font>> m_fonts;
};

}  // namespace engine
