#pragma once
// One playable character, a row of "Table/Table_Ch".

#include <string>

#include "data/table/GameEnums.h"

struct TableChInfo {
    int id = 0;         // "Id"
    std::string name;   // "Name": asset under "Prefab/Character/"
    std::string image;  // "Image": picture under "Image/Character/"
    int getType = 0;    // "GetType": 1 owned, 2 reward then sale, 3 sale, 4 reward only
    PriceType priceType = PriceType::None;  // "PriceType"
    int price = 0;                          // "Price": gold
};
