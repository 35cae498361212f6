/*
 * Encrypts a record's JSON text and encodes it for the store, and undoes both steps on the way
 * back. The key length is checked once, in FromKey, before the private constructor runs, so Seal
 * and Open need no check of their own.
 */
#include "data/user/SaveEnvelope.h"

#include <fmt/format.h>

#include "platform/app/Service.h"
#include "platform/crypto/AesCbc.h"
#include "platform/crypto/Base64.h"
#include "platform/settings/BuildSettings.h"

namespace {
// Seal and Open must share this vector: with another one, the first block of an opened text would
// come out wrong.
const std::string ZERO_VECTOR(engine::crypto::AES_BLOCK_BYTES, '\0');
}  // namespace

engine::Expected<SaveEnvelope> SaveEnvelope::FromBuildSettings() {
    const engine::BuildSettings* settings = engine::Service<engine::BuildSettings>::Get();
    if (!settings) return engine::Error{"no build settings, so no save key"};
    return FromKey(settings->GetString("save_key"));
}

engine::Expected<SaveEnvelope> SaveEnvelope::FromKey(std::string_view key) {
    if (key.size() != engine::crypto::AES_KEY_BYTES) {
        // The key itself is a secret: only its length may be told.
        return engine::Error{fmt::format("the save key has {} bytes, not {}", key.size(),
                                         engine::crypto::AES_KEY_BYTES)};
    }
    return SaveEnvelope(key);
}

engine::Expected<std::string> SaveEnvelope::Seal(std::string_view json) const {
    auto cipher = engine::crypto::AesCbcEncrypt(m_key, ZERO_VECTOR, json);
    if (!cipher) return cipher.error();
    return engine::crypto::Base64Encode(*cipher);
}

engine::Expected<std::string> SaveEnvelope::Open(std::string_view text) const {
    // The steps of Seal in reverse; an error from either is passed on.
    auto cipher = engine::crypto::Base64Decode(text);
    if (!cipher) return cipher.error();
    return engine::crypto::AesCbcDecrypt(m_key, ZERO_VECTOR, *cipher);
}
