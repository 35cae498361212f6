#pragma once
// Standard Base64 (RFC 4648 alphabet, with "=" padding).

#include <string>
#include <string_view>

#include "platform/base/Expected.h"

namespace engine::crypto {

std::string Base64Encode(std::string_view bytes);

// Strict: the length must be a multiple of four, only the alphabet and the
// final padding may appear (no whitespace), and the bits the padding leaves
// over must be zero, so every text decodes from exactly one encoding.
Expected<std::string> Base64Decode(std::string_view text);

}  // namespace engine::crypto
