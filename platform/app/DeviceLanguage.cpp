/*
 * Takes the first locale variable that is set and not empty and maps its language code through a
 * small table, with English for a code not listed.
 */
#include "platform/app/DeviceLanguage.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> LANGUAGES = {{
    {"en", "English"},
    {"ko", "Korean"},
    {"zh", "ChineseSimplified"},
}};
constexpr std::string_view FALLBACK = "English";
}  // namespace

std::string LanguageOfLocale(std::string_view locale) {
    // Cuts off region, encoding and modifier; with none of them the whole text is the code. The
    // match below is exact, so "kok_IN" does not count as Korean.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    for (const auto& [prefix, name] : LANGUAGES) {
        if (code == prefix) return std::string(name);
    }
    return std::string(FALLBACK);
}

std::string DeviceLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first one set decides even if its language is not listed: LC_ALL "fr_FR" with LANG
        // "ko_KR" gives English.
        if (value && *value) return LanguageOfLocale(value);
    }
    return std::string(FALLBACK);
}

}  // namespace engine
