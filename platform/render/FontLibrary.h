#pragma once
// The game's one typeface at every size text is drawn at. The face is the
// data folder's Font/ one when there is one, else the system's Comfortaa
// Bold, else DejaVu. Rasterising needs no display, so headless code can
// measure text too.

#include <filesystem>
#include <map>
#include <memory>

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
    std::filesystem::path m_file;
    std::map<int, std::unique_ptr<Font>> m_fonts;
};

}  // namespace engine
