#pragma once
// Ed25519 signatures (RFC 8032). Keys and signatures are raw bytes: a
// 32-byte private seed, a 32-byte public key, a 64-byte signature. Whoever
// holds only the public key can check a signature but never make one.

#include <string>
#include <string_view>

#include "platform/base/Expected.h"

namespace engine::crypto {

inline constexpr std::size_t ED25519_KEY_BYTES = 32;
inline constexpr std::size_t ED25519_SIGNATURE_BYTES = 64;

// A seed that is not 32 bytes is an error.
Expected<std::string> Ed25519Sign(std::string_view seed32, std::string_view message);
Expected<std::string> Ed25519PublicKey(std::string_view seed32);
// False for a wrong signature, and for a key or signature of the wrong length.
bool Ed25519Verify(std::string_view publicKey32, std::string_view message,
                   std::string_view signature64);

}  // namespace engine::crypto
