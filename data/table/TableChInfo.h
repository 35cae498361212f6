#pragma once
// One playable character, a row of "Table/Table_Ch".

#include <string>

#include "data/table/GameEnums.h"

struct TableChInfo {
    int id = 0;         // "Id"
    std::string name;   // "Name": asset under "Prefab/Character/"
    std::string image;  // "Image": the portrait, a picture in PICTURE_FOLDER
    int getType = 0;    // "GetType": 1 owned, 2 reward then sale, 3 sale, 4 reward only
    PriceType priceType = PriceType::None;  // "PriceType"
    int price = 0;                          // "Price": gold

    // Portraits sit beside the shop's icons; the folder under Image/Character
    // of the same name holds the character's ragdoll parts.
    static constexpr const char* PICTURE_FOLDER = "Image/Icon/";
    std::string PicturePath() const { return PICTURE_FOLDER + image; }
};
