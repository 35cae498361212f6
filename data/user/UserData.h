#pragma once
// The player's progress record: gold, purchase flags and the stage counters
// of earlier versions.

#include <tuple>
#include <utility>

#include "data/user/SaveRecord.h"

struct UserData {
    int playStage = 0;       // stage reached by saves of earlier versions; tells a first launch
    int lastClearStage = 0;  // kept; nothing reads it
    int gold = 0;
    int allClear = 0;      // every stage cleared; stops the rating prompt
    int buyRemoveAds = 0;  // the remove-ads product is owned
    int buyAllBundle = 0;  // the all-in-one bundle is owned
};

template <>
struct SaveRecord<UserData> {
    static constexpr const char* KEY = "GameData";
    static constexpr auto MEMBERS = std::make_tuple(
        std::pair{"playStage", &UserData::playStage},
        std::pair{"lastClearStage", &UserData::lastClearStage}, std::pair{"gold", &UserData::gold},
        std::pair{"allClear", &UserData::allClear},
        std::pair{"buyRemoveAds", &UserData::buyRemoveAds},
        std::pair{"buyAllBundle", &UserData::buyAllBundle});
};
