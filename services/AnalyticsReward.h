#pragma once
// A reward description for the publisher's analytics kit: what a rewarded
// ad or a cleared stage gives, as items (a skip, a character, an unlock)
// and virtual currencies (coins), with an optional reward name.
//
//   AnalyticsReward::Item("drill", "powerup", 3)
//   AnalyticsReward::Item("base", "unlock", 1).AddCurrency("coins", "coins", gold)

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct AnalyticsReward {
    struct Entry {
        std::string name;
        std::string type;
        int amount = 0;

        bool operator==(const Entry&) const = default;
    };

    std::vector<Entry> items;
    std::vector<Entry> currencies;
    std::string rewardName;

    static AnalyticsReward Item(std::string name, std::string type, int amount);
    static AnalyticsReward Currency(std::string name, std::string type, int amount);
    AnalyticsReward& AddCurrency(std::string name, std::string type, int amount);

    // As the kit's events carry it:
    //   {"name": "stage_complete", "items": [], "currencies": [{"name": "coins", ...}]}
    // without "name" when the reward has none.
    nlohmann::json ToJson() const;

    bool operator==(const AnalyticsReward&) const = default;
};
