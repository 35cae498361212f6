// The build settings reader over any text, and what it describes for the
// log (secrets hidden).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/settings/BuildSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto settings = engine::BuildSettings::Parse(text, "build.json");
    if (settings) (void)settings->Describe();
    return 0;
}
