#pragma once
// Local stand-in for the game-analytics kit: progression events after it is
// initialised, as events of the service "game-analytics". Like the real kit
// it drops what it is sent before it is initialised (one warning a run).
//
// It also asks the platform for tracking consent where the platform has such
// a prompt, and tells the registered listener the answer; a desktop has no
// prompt, so the answer only comes when something calls AnswerTrackingConsent.

#include <string_view>

namespace engine {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };

class TrackingConsentListener {
public:
    virtual ~TrackingConsentListener() = default;
    virtual void TrackingConsentNotDetermined() = 0;
    virtual void TrackingConsentRestricted() = 0;
    virtual void TrackingConsentDenied() = 0;
    virtual void TrackingConsentAuthorized() = 0;
};

enum class TrackingConsent { NotDetermined, Restricted, Denied, Authorized };

class GameAnalyticsKit {
public:
    // The first call initialises the kit; later ones change nothing.
    void Initialize();
    bool initialized() const { return m_initialized; }
    // `progression` names the level, as "1_2".
    void AddProgressionEvent(ProgressionStatus status, std::string_view progression);

    // The listener stays registered until replaced (nullptr removes it).
    void SetTrackingConsentListener(TrackingConsentListener* listener) { m_listener = listener; }
    // The platform's consent prompt answered.
    void AnswerTrackingConsent(TrackingConsent consent);

private:
    bool m_initialized = false;
    bool m_droppedWarned = false;
    TrackingConsentListener* m_listener = nullptr;
};

}  // namespace engine
