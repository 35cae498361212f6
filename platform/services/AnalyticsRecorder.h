#pragma once
// What the analytics stand-ins (attribution, social, game analytics, the
// publisher's kit) would have sent to their servers: each call of theirs
// that reaches a server becomes one event, handed to the run's recorder.
// A run records into the journal file in its save folder; a test provides a
// recorder of its own and reads the events as values.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

struct AnalyticsEvent {
    std::string service;  // "attribution", "social", "game-analytics", "publisher"
    std::string event;
    nlohmann::json parameters = nlohmann::json::object();

    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsRecorder {
public:
    virtual ~AnalyticsRecorder() = default;
    // Main thread only; must neither block nor fail.
    virtual void Record(AnalyticsEvent event) = 0;
};

// Hands the event to the recorder the run provides (engine::Service); a run
// without one drops it.
void SendAnalytics(std::string_view service, std::string_view event,
                   nlohmann::json parameters = nlohmann::json::object());

}  // namespace engine
