#pragma once
// One base-room visitor, a row of "Table/Table_Visitor".

#include <string>

struct TableVisitorInfo {
    int id = 0;          // "Id"
    std::string name;    // "Name": asset under "Prefab/Character/Visitor/"
    std::string image;   // "Image": picture under "Image/Visitor/"
    int rewardGold = 0;  // "RewardGold": gold paid when the visitor is invited
};
