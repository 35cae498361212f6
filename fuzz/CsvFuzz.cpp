// The table reader over any bytes: EUC-KR or UTF-8, any line endings,
// commas and quotes in any number.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/table/CSVReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)CSVReader::ParseRows(bytes);
    return 0;
}
