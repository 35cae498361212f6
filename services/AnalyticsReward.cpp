/*
 * Builds a reward from one first entry, which further AddCurrency calls can extend, and turns the
 * result into JSON.
 */
#include "services/AnalyticsReward.h"

#include <utility>

AnalyticsReward AnalyticsReward::Item(std::string name, std::string type, int amount) {
    AnalyticsReward reward;
    reward.items.push_back({std::move(name), std::move(type), amount});
    return reward;
}

AnalyticsReward AnalyticsReward::Currency(std::string name, std::string type, int amount) {
    AnalyticsReward reward;
    reward.AddCurrency(std::move(name), std::move(type), amount);
    return reward;
}

// Returns the reward itself so that calls chain. Entries are appended, so a repeated name gives a
// second entry, not a sum.
AnalyticsReward& AnalyticsReward::AddCurrency(std::string name, std::string type, int amount) {
    currencies.push_back({std::move(name), std::move(type), amount});
    return *this;
}

nlohmann::json AnalyticsReward::ToJson() const {
    const auto entries = [](const std::vector<Entry>& list) {
        // Starts as an explicit array, so an empty list is written as [] and not as null.
        nlohmann::json out = nlohmann::json::array();
        for (const Entry& entry : list) {
            out.push_back({{"name", entry.name}, {"type", entry.type}, {"amount", entry.amount}});
        }
        return out;
    };
    nlohmann::json reward = {{"items", entries(items)}, {"currencies", entries(currencies)}};
    if (!rewardName.empty()) reward["name"] = rewardName;
    return reward;
}
