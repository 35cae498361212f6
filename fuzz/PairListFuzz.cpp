// The per-stage maps' text form: whatever parses must format to a text
// that parses to the same map.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/user/PairList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const RepeatedKey repeated : {RepeatedKey::FirstWins, RepeatedKey::LastWins}) {
        const auto parsed = ParsePairList(text, repeated);
        if (!parsed) continue;
        const auto again = ParsePairList(FormatPairList(parsed.value()), repeated);
        if (!again || !(again.value() == parsed.value())) std::abort();
    }
    return 0;
}
