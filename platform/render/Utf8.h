#pragma once
// UTF-8 text to code points. Malformed bytes read as U+FFFD, so a bad string
// in a table shows a mark instead of stopping the text.

#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
