// The save envelope opened over any text (a tampered or damaged record),
// and any record text sealed and opened again unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/user/SaveEnvelope.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto ENVELOPE = SaveEnvelope::FromKey("0123456789abcdef0123456789ABCDEF");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)ENVELOPE.value().Open(text);
    const auto sealed = ENVELOPE.value().Seal(text);
    if (!sealed) std::abort();
    const auto opened = ENVELOPE.value().Open(sealed.value());
    if (!opened || opened.value() != text) std::abort();
    return 0;
}
