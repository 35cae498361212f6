/*
 * Copies loaded tables into one JSON object: the record lists go through the field macros, and
 * InspectMode adds the answers of the stage queries for each number in ModeNums. The manager is
 * only read, so it has to be loaded before the call; an unloaded one gives empty lists and
 * objects.
 */
#include "data/inspect/InspectTables.h"

#include <string>

#include "data/table/TableManager.h"

// Field names as in the records; enumerations as their table numbers.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TableStageInfo, mode, group, index, stageNoA, stageNoB, bg)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TableRewardInfo, index, itemType, id, getStep)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TableChInfo, id, name, image, getType, priceType, price)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TablePunchInfo, id, name, punchName, image, getType, priceType,
                                   price)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TableBaseItemInfo, name, image, priceType, price)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TableVisitorInfo, id, name, image, rewardGold)

namespace {

// Groups come in first-seen order, and the other group queries are asked with each number
// GetModeGroups returned.
nlohmann::json InspectMode(const TableManager& tables, int mode) {
    nlohmann::json groups = nlohmann::json::array();
    for (const int group : tables.GetModeGroups(mode)) {
        // Each element is a pair that begins with a string, so the library builds an object here,
        // not a nested array.
        groups.push_back({
            {"group", group},
            {"bg", tables.GetGroupBg(mode, group)},
            {"stages", tables.GetModeGroupStages(mode, group)},
            {"stageIndexs", tables.GetModeGroupStageIndexs(mode, group)},
            {"lastStageNo", tables.GetModeGroupLastStageNo(mode, group)},
        });
    }
    return {
        {"mode", mode},
        {"stageCount", tables.GetModeStageCount(mode)},
        {"rateAllCount", tables.GetModeRateAllCount(mode)},
        {"stageIndexs", tables.GetModeStageIndexs(mode)},
        {"groups", std::move(groups)},
    };
}

}  // namespace

nlohmann::json InspectTables(const TableManager& tables) {
    nlohmann::json stages = nlohmann::json::object();
    // JSON object keys are text and sort as text, so mode 10 comes before mode 2; "modeNums" keeps
    // the table's order.
    for (const auto& [mode, rows] : tables.ModeInfos()) stages[std::to_string(mode)] = rows;

    nlohmann::json baseItems = nlohmann::json::object();
    for (const auto& [type, items] : tables.BaseItemInfoList()) {
        // The new entry starts as null and turns into an object when the first item is stored
        // under a string key.
        nlohmann::json& ofType = baseItems[std::to_string(static_cast<int>(type))];
        for (const auto& [index, item] : items) ofType[std::to_string(index)] = item;
    }

    nlohmann::json modes = nlohmann::json::array();
    for (const int mode : tables.ModeNums) modes.push_back(InspectMode(tables, mode));

    return {
        {"modeNums", tables.ModeNums},          {"stages", std::move(stages)},
        {"rewards", tables.RewardInfoList()},   {"characters", tables.ChInfoList()},
        {"punches", tables.PunchInfoList()},    {"baseItems", std::move(baseItems)},
        {"visitors", tables.VisitorInfoList()}, {"modes", std::move(modes)},
    };
}
