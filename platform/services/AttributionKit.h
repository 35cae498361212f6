#pragma once
// Local stand-in for the attribution kit (installs) and its purchase-
// verification companion. Starting either is what its server hears: the
// start is recorded as an analytics event of the service "attribution".
// The app token is a secret of the build: the event carries its length only.
// Like the real kit, it refuses a token that is not 12 lower-case letters
// and digits.

#include <cstddef>
#include <string>

namespace engine {

struct AttributionConfig {
    enum class Environment { Sandbox, Production };
    enum class LogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

    std::string appToken;
    Environment environment = Environment::Production;
    LogLevel logLevel = LogLevel::Info;
    bool sendInBackground = false;
};

class AttributionKit {
public:
    static constexpr size_t APP_TOKEN_LENGTH = 12;

    // Each part starts once per run; a second start is logged and ignored.
    // Whether this call started it.
    bool Start(const AttributionConfig& config);
    bool StartPurchaseVerification(const AttributionConfig& config);
    bool started() const { return m_started; }

private:
    bool m_started = false;
    bool m_purchaseVerificationStarted = false;
};

}  // namespace engine
