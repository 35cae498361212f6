#pragma once
// The device's language as the string files name their columns
// ("English", "Korean", ...), from the locale the game was started in.

#include <string>
#include <string_view>

namespace engine {

// From LC_ALL, LC_MESSAGES or LANG ("ko_KR.UTF-8" is "Korean"); "English"
// when none is set or the language has no column.
std::string DeviceLanguage();
std::string LanguageOfLocale(std::string_view locale);

}  // namespace engine
