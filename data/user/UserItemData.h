#pragma once
// The player's inventory: owned and equipped characters and punches, and the
// ones marked as new.

#include <tuple>
#include <utility>
#include <vector>

#include "data/user/SaveRecord.h"

struct UserItemData {
    int equipChId = 1;
    int equipPunchId = 1;
    std::vector<int> chList;  // owned, in order of acquisition
    std::vector<int> punchList;
    std::vector<int> chNotiList;  // marked as new in the inventory
    std::vector<int> punchNotiList;
};

template <>
struct SaveRecord<UserItemData> {
    static constexpr const char* KEY = "GameItemData";
    static constexpr auto MEMBERS =
        std::make_tuple(std::pair{"equipChId", &UserItemData::equipChId},
                        std::pair{"equipPunchId", &UserItemData::equipPunchId},
                        std::pair{"chList", &UserItemData::chList},
                        std::pair{"punchList", &UserItemData::punchList},
                        std::pair{"chNotiList", &UserItemData::chNotiList},
                        std::pair{"punchNotiList", &UserItemData::punchNotiList});
};
