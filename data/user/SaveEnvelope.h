#pragma once
// The envelope around a saved record's JSON text: AES-256-CBC with PKCS#7
// padding under the build's save key and a zero vector, written as standard
// Base64. The vector is fixed so the same record always gives the same text.

#include <string>
#include <string_view>

#include "platform/base/Expected.h"

class SaveEnvelope {
public:
    // The "save_key" setting of this run's build settings: an error when no
    // settings were provided or the key is not 32 bytes.
    static engine::Expected<SaveEnvelope> FromBuildSettings();
    static engine::Expected<SaveEnvelope> FromKey(std::string_view key);

    engine::Expected<std::string> Seal(std::string_view json) const;
    // Bad Base64, a wrong key or bad padding is an error.
    engine::Expected<std::string> Open(std::string_view text) const;

private:
    explicit SaveEnvelope(std::string_view key) : m_key(key) {}

    std::string m_key;
};
