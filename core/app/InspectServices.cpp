/*
 * Turns what a save folder holds into JSON values for RunInspect to print: one function filters
 * journal entries, the other opens the store and passes its error back.
 */
#include "core/app/InspectServices.h"

#include "platform/services/AnalyticsJournal.h"
#include "platform/services/LocalNotifications.h"
#include "platform/store/KeyValueStore.h"

namespace app {

nlohmann::ordered_json InspectAnalytics(const std::filesystem::path& saveDir,
                                        const std::string& service, const std::string& event) {
    // Starts as an array, so with no matching entry the output is [] and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const engine::JournalEntry& entry : engine::ReadAnalyticsJournal(saveDir)) {
        // Both filters must match exactly; an empty one lets every entry through.
        if (!service.empty() && entry.event.service != service) continue;
        if (!event.empty() && entry.event.event != event) continue;
        out.push_back(nlohmann::ordered_json{{"service", entry.event.service},
                                             {"event", entry.event.event},
                                             {"parameters", entry.event.parameters},
                                             {"frame", entry.frame},
                                             {"wall_time", entry.wallTime}});
    }
    return out;
}

engine::Expected<nlohmann::json> InspectNotifications(const std::filesystem::path& saveDir) {
    // RunInspect checks that this file exists before it calls here.
    auto store = engine::KeyValueStore::Open(saveDir / "glimrath.db");
    if (!store) return store.error();
    return engine::LocalNotifications::Describe(*store.value());
}

}  // namespace app
