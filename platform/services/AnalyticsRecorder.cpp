/*
 * Builds an event that owns copies of the caller's text, then passes it to the current recorder,
 * if there is one.
 */
#include "platform/services/AnalyticsRecorder.h"

#include <utility>

#include "platform/app/Service.h"

namespace engine {

void SendAnalytics(std::string_view service, std::string_view event, nlohmann::json parameters) {
    if (AnalyticsRecorder* recorder = Service<AnalyticsRecorder>::Get()) {
        recorder->Record({std::string(service), std::string(event), std::move(parameters)});
    }
}

}  // namespace engine
