// The input-file reader over any text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/input/InputFile.h"

// Views the fuzzer's bytes in place, with no terminating zero added, and drops the result, so
// rejected text is a normal run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::ParseInputFile(text, "input.json");
    return 0;
}
