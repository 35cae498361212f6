#pragma once
// AES-256 in CBC mode with PKCS#7 padding. All texts are raw bytes. CBC
// hides the content but does not prove it untouched: a changed cipher text
// is caught only when it breaks the padding.

#include <string>
#include <string_view>

#include "platform/base/Expected.h"

namespace engine::crypto {

inline constexpr std::size_t AES_KEY_BYTES = 32;
inline constexpr std::size_t AES_BLOCK_BYTES = 16;

// The cipher text is the plain text's length rounded up to the next whole
// block (a full block of padding when it is already whole).
Expected<std::string> AesCbcEncrypt(std::string_view key32, std::string_view iv16,
                                    std::string_view plain);
// A wrong key or vector length, a cipher text that is not whole blocks, or bad
// padding is an error.
Expected<std::string> AesCbcDecrypt(std::string_view key32, std::string_view iv16,
                                    std::string_view cipher);

}  // namespace engine::crypto
