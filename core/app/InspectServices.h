#pragma once
// What `glimrath inspect analytics|notifications` prints: the outside
// services' records in a save folder, read without starting the game.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/base/Expected.h"

namespace app {

// The analytics journal, oldest first, as an array of
// {"service", "event", "parameters", "frame", "wall_time"}; only the events
// of `service` and named `event` when those are not empty.
nlohmann::ordered_json InspectAnalytics(const std::filesystem::path& saveDir,
                                        const std::string& service, const std::string& event);

// The reminders' channels and schedule, as the store keeps them.
engine::Expected<nlohmann::json> InspectNotifications(const std::filesystem::path& saveDir);

}  // namespace app
