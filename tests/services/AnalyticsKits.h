#pragma once
// The analytics kits of a run (attribution, game analytics, social, the
// publisher's kit), provided to the game and recording into a list the test
// reads as values. The game-analytics kit is initialised, as start-up leaves
// it, and what that recorded is cleared.

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/app/Service.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/AttributionKit.h"
#include "platform/services/GameAnalyticsKit.h"
#include "platform/services/PublisherKit.h"
#include "platform/services/SocialKit.h"

// Failure messages show an event as the journal writes it.
namespace engine {
inline void PrintTo(const AnalyticsEvent& event, std::ostream* out) {
    *out << event.service << " \"" << event.event << "\" " << event.parameters.dump();
}
}  // namespace engine

namespace analyticstest {

class RecordedEvents final : public engine::AnalyticsRecorder {
public:
    void Record(engine::AnalyticsEvent event) override { events.push_back(std::move(event)); }

    // The events of `service` named `event`, in order.
    std::vector<engine::AnalyticsEvent> Of(std::string_view service, std::string_view event) const {
        std::vector<engine::AnalyticsEvent> found;
        std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                     [&](const engine::AnalyticsEvent& e) {
                         return e.service == service && e.event == event;
                     });
        return found;
    }
    int Count(std::string_view service, std::string_view event) const {
        return static_cast<int>(Of(service, event).size());
    }
    // Every event of the publisher's kit, the stage and ad events among them.
    int CountPublisher(std::string_view event) const { return Count("publisher", event); }
    // The game-analytics progressions of `status` ("Start", "Complete",
    // "Fail"), of one stage ("1_2") or of any.
    int CountProgression(std::string_view status, std::string_view progression = {}) const {
        const auto all = Of("game-analytics", "progression");
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const auto& e) {
            return e.parameters.value("status", "") == status &&
                   (progression.empty() || e.parameters.value("progression", "") == progression);
        }));
    }

    std::vector<engine::AnalyticsEvent> events;
};

struct AnalyticsKits {
    AnalyticsKits() {
        gameAnalytics.Initialize();
        recorded.events.clear();
    }

    RecordedEvents recorded;
    engine::ScopedService<engine::AnalyticsRecorder> recorderService{recorded};
    engine::AttributionKit attribution;
    engine::ScopedService<engine::AttributionKit> attributionService{attribution};
    engine::GameAnalyticsKit gameAnalytics;
    engine::ScopedService<engine::GameAnalyticsKit> gameAnalyticsService{gameAnalytics};
    engine::SocialKit social;
    engine::ScopedService<engine::SocialKit> socialService{social};
    engine::PublisherKit publisher;
    engine::ScopedService<engine::PublisherKit> publisherService{publisher};
};

}  // namespace analyticstest
