/*
 * Forwards progression events to the analytics recorder once initialised, and relays
 * tracking-consent answers to a listener. The two halves share no state: consent answers get
 * through whether or not Initialize has run. Initialize must come before AddProgressionEvent,
 * since earlier events are dropped, not queued.
 */
#include "platform/services/GameAnalyticsKit.h"

#include "platform/log/Log.h"
#include "platform/services/AnalyticsRecorder.h"

namespace engine {

namespace {
constexpr std::string_view GAME_ANALYTICS_SERVICE = "game-analytics";

std::string_view StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined:
            return "Undefined";
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Only a value outside the enumerators gets here.
    return "Undefined";
}
}  // namespace

void GameAnalyticsKit::Initialize() {
    if (m_initialized) return;
    m_initialized = true;
    SendAnalytics(GAME_ANALYTICS_SERVICE, "initialize");
}

void GameAnalyticsKit::AddProgressionEvent(ProgressionStatus status, std::string_view progression) {
    if (!m_initialized) {
        if (!m_droppedWarned) {
            log::Warning(
                "game-analytics stand-in: not initialised; events are dropped until it is");
        }
        // Set on each dropped event, though only the first finds it clear and logs.
        m_droppedWarned = true;
        return;
    }
    SendAnalytics(GAME_ANALYTICS_SERVICE, "progression",
                  {{"status", StatusName(status)}, {"progression", progression}});
}

void GameAnalyticsKit::AnswerTrackingConsent(TrackingConsent consent) {
    // With no listener the answer is lost; one registered later is not told of it.
    if (!m_listener) return;
    switch (consent) {
        case TrackingConsent::NotDetermined:
            m_listener->TrackingConsentNotDetermined();
            break;
        case TrackingConsent::Restricted:
            m_listener->TrackingConsentRestricted();
            break;
        case TrackingConsent::Denied:
            m_listener->TrackingConsentDenied();
            break;
        case TrackingConsent::Authorized:
            m_listener->TrackingConsentAuthorized();
            break;
    }
}

}  // namespace engine
