#pragma once
// Keyword lookups in the string file the start-up sequence parsed (through
// the publisher kit), in the device language. A desktop run has no device
// language of its own: it is English unless the command line picks another.

#include <string>

namespace localization {

inline constexpr const char* DEFAULT_LANGUAGE = "English";

// A column name of the string files ("English", "Korean", "ChineseSimplified").
// Applied to the publisher kit at once when the run provides one.
void SetDeviceLanguage(std::string language);
const std::string& DeviceLanguage();

// The text of `keyword` in the device language; the string file's first
// language when that has no text; the keyword itself when nothing has, or
// when the run has no publisher kit.
std::string Text(const std::string& keyword);

// `text` with every "{0}" replaced by `value` ("Stage {0}" -> "Stage 7"). A
// translation's other braces stand as they are written.
std::string Fill(std::string text, int value);

}  // namespace localization
