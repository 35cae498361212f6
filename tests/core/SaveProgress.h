#pragma once
// What `inspect save` prints, less the reminder schedule: every start
// reschedules the reminders from the wall clock, so two saves with the same
// progress differ there.

#include <nlohmann/json.hpp>
#include <string>

inline std::string ProgressOf(const std::string& inspectSave) {
    nlohmann::json save = nlohmann::json::parse(inspectSave, nullptr, false);
    if (save.is_discarded()) return inspectSave;
    if (save.contains("keys")) save["keys"].erase("LocalNotifications");
    return save.dump(2);
}
