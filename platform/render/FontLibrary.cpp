/*
 * Finds the font files once and hands out one Font per size class, opened on first request and
 * kept until Reset. FontOfSize rounds the size, returns the kept Font if there is one, and
 * otherwise starts SDL_ttf, fills m_faces and opens the font, in that order. A failure returns
 * nullptr and keeps no Font, so a later call tries again.
 */
#include "platform/render/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

#include "platform/assets/DataFolder.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

constexpr const char* GAME_FONT = "Comfortaa-Bold.ttf";
constexpr std::array<const char*, 3> SYSTEM_FONTS = {
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
// Where Debian's fonts-noto-cjk and fonts-nanum put their faces. Noto's
// collections hold one face per region; face 1 is the Korean one, whose
// Hangul and ideographs cover every string file. Nanum has Hangul but not
// the simplified ideographs, so it only stands in when Noto is missing.
struct SystemFace {
    const char* file;
    int index;
};
constexpr std::array<SystemFace, 3> CJK_FONTS = {{
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 1},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1},
    {"/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf", 0},
}};

// The error_code overload makes a missing or unreadable path count as no file instead of throwing.
bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The data folder's own face: Comfortaa Bold by name, else its first .ttf.
std::filesystem::path FindDataFont() {
    const std::filesystem::path folder = DataFolder() / "Font";
    if (IsFile(folder / GAME_FONT)) return folder / GAME_FONT;
    std::error_code error;
    std::vector<std::filesystem::path> found;
    // With an error code, a missing folder gives an empty walk rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".ttf") found.push_back(entry.path());
    }
    if (found.empty()) return {};
    // Directory order is unspecified, so the smallest path is taken to get the same face on each
    // run.
    return *std::min_element(found.begin(), found.end());
}

}  // namespace

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    // The fonts must close before TTF_Quit, because ~Font calls TTF_CloseFont on its faces.
    m_fonts.clear();
    if (m_started) TTF_Quit();
}

int FontLibrary::SizeClass(int pixelSize) {
    const int size = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    if (size <= 32) return size;
    const int step = size <= 128 ? 4 : 16;
    // Rounds to the nearest multiple of step, halves going up: 33 gives 32, 34 gives 36, 136 gives
    // 144. The cap of 512 is itself a multiple of 16, so rounding cannot pass it.
    return (size + step / 2) / step * step;
}

std::filesystem::path FontLibrary::FindFontFile() const {
    if (auto data = FindDataFont(); !data.empty()) return data;
    for (const char* system : SYSTEM_FONTS) {
        if (IsFile(system)) return system;
    }
    return {};
}

std::vector<FontFace> FontLibrary::FindFallbackFaces() {
    for (const SystemFace& face : CJK_FONTS) {
        if (IsFile(face.file)) return {{face.file, face.index}};
    }
    return {};
}

Font* FontLibrary::FontOfSize(int pixelSize) {
    const int size = SizeClass(pixelSize);
    if (auto it = m_fonts.find(size); it != m_fonts.end()) return it->second.get();
    if (!m_started) {
        if (TTF_Init() != 0) {
            if (!m_failureLogged)
                log::Error(std::string("cannot start the font library: ") + TTF_GetError());
            m_failureLogged = true;
            return nullptr;
        }
        // Stays set through Reset, so the one successful TTF_Init is paired with one TTF_Quit in
        // the destructor.
        m_started = true;
    }
    if (m_faces.empty()) {
        const std::filesystem::path file = FindFontFile();
        if (file.empty()) {
            if (!m_failureLogged) log::Error("no font file found: text is not drawn");
            m_failureLogged = true;
            return nullptr;
        }
        log::Info("font: " + file.string());
        m_faces.push_back({file, 0});
        const std::vector<FontFace> fallbacks = FindFallbackFaces();
        if (fallbacks.empty())
            log::Warning(
                "no CJK font found (tools/install-deps installs one): Korean and Chinese "
                "texts show boxes");
        for (const FontFace& face : fallbacks) {
            log::Info("font fallback: {} (face {})", face.file.string(), face.index);
            m_faces.push_back(face);
        }
    }
    // Passes a copy of m_faces, so the list serves the next size without another search.
    auto font = Font::Open(m_faces, size);
    if (!font) {
        if (!m_failureLogged) log::Error(font.error().message);
        m_failureLogged = true;
        return nullptr;
    }
    return m_fonts.emplace(size, std::move(font.value())).first->second.get();
}

// Destroys the fonts, so pointers from FontOfSize dangle afterwards. Clearing m_failureLogged lets
// a new failure be logged.
void FontLibrary::Reset() {
    m_fonts.clear();
    m_faces.clear();
    m_failureLogged = false;
}

}  // namespace engine
