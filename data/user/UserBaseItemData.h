#pragma once
// The base room: owned items and the visitors already invited.

#include <tuple>
#include <utility>
#include <vector>

#include "data/user/SaveRecord.h"

struct UserBaseItemData {
    int lastVisitorId = 0;            // the visitor chosen last
    std::vector<int> mainObjectList;  // indexes of owned main items
    std::vector<int> subObjectList;   // indexes of owned sub items
    std::vector<int> visitorList;     // ids already invited
};

template <>
struct SaveRecord<UserBaseItemData> {
    static constexpr const char* KEY = "GameBaseItemData";
    static constexpr auto MEMBERS =
        std::make_tuple(std::pair{"lastVisitorId", &UserBaseItemData::lastVisitorId},
                        std::pair{"mainObjectList", &UserBaseItemData::mainObjectList},
                        std::pair{"subObjectList", &UserBaseItemData::subObjectList},
                        std::pair{"visitorList", &UserBaseItemData::visitorList});
};
