/*
 * Starts two independent parts, each at most once, and reports every successful start as an
 * analytics event. Both public methods go through StartPart with their own flag and event name. A
 * refused token leaves the flag clear, so a later call with a valid token can still start that
 * part.
 */
#include "platform/services/AttributionKit.h"

#include <algorithm>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/services/AnalyticsRecorder.h"

namespace engine {

namespace {
constexpr std::string_view ATTRIBUTION_SERVICE = "attribution";

std::string_view EnvironmentName(AttributionConfig::Environment environment) {
    return environment == AttributionConfig::Environment::Production ? "production" : "sandbox";
}

std::string_view LogLevelName(AttributionConfig::LogLevel level) {
    switch (level) {
        case AttributionConfig::LogLevel::Verbose:
            return "verbose";
        case AttributionConfig::LogLevel::Debug:
            return "debug";
        case AttributionConfig::LogLevel::Info:
            return "info";
        case AttributionConfig::LogLevel::Warn:
            return "warn";
        case AttributionConfig::LogLevel::Error:
            return "error";
        case AttributionConfig::LogLevel::Suppress:
            return "suppress";
    }
    // Reached only by a value outside the enumerators; it matches the default level of
    // AttributionConfig.
    return "info";
}

// StartPart checks the token before calling this, so the length sent is 12.
nlohmann::json Parameters(const AttributionConfig& config) {
    return {{"app_token_length", config.appToken.size()},
            {"environment", EnvironmentName(config.environment)},
            {"log_level", LogLevelName(config.logLevel)},
            {"send_in_background", config.sendInBackground}};
}

// "abc123def456" passes; "ABC123def456" has the right length but fails on its capitals.
bool IsAppToken(const std::string& token) {
    return token.size() == AttributionKit::APP_TOKEN_LENGTH &&
           std::all_of(token.begin(), token.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// Starts one part unless it runs already.
bool StartPart(bool& started, std::string_view event, const AttributionConfig& config) {
    // Tested before the token, so a repeated start is logged as a repeat even when its token is
    // malformed.
    if (started) {
        log::Warning("attribution stand-in: {} again; ignored", event);
        return false;
    }
    if (!IsAppToken(config.appToken)) {
        log::Error(
            "attribution stand-in: {} refused: the app token is not {} lower-case letters "
            "and digits",
            event, AttributionKit::APP_TOKEN_LENGTH);
        return false;
    }
    started = true;
    SendAnalytics(ATTRIBUTION_SERVICE, event, Parameters(config));
    return true;
}
}  // namespace

bool AttributionKit::Start(const AttributionConfig& config) {
    return StartPart(m_started, "start", config);
}

bool AttributionKit::StartPurchaseVerification(const AttributionConfig& config) {
    return StartPart(m_purchaseVerificationStarted, "purchase verification start", config);
}

}  // namespace engine
