#include "services/AnalyticsReward.h"

#include <fmt/format.h>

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

AnalyticsReward& AnalyticsReward::AddCurrency(std::string name, std::string type, int amount) {
    currencies.push_back({std::move(name), std::move(type), amount});
    return *this;
}

std::string AnalyticsReward::Describe() const {
    std::string text;
    const auto append = [&text](std::string_view kind, const Entry& entry) {
        if (!text.empty()) text += ", ";
        text += fmt::format("{} {} {} {}", kind, entry.name, entry.type, entry.amount);
    };
    for (const Entry& item : items) append("item", item);
    for (const Entry& currency : currencies) append("currency", currency);
    if (!rewardName.empty()) text += fmt::format(" ({})", rewardName);
    return text.empty() ? "nothing" : text;
}
