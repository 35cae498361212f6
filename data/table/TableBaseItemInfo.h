#pragma once
// One base-room item, a row of "Table/Table_BaseItem". Its "BaseItemType"
// and "Index" columns are the keys it is filed under, not fields.

#include <string>

#include "data/table/GameEnums.h"

struct TableBaseItemInfo {
    std::string name;   // "Name": asset under "Prefab/Base/MainObject|SubObject/"
    std::string image;  // "Image": a picture in PICTURE_FOLDER
    PriceType priceType = PriceType::None;  // "PriceType"
    int price = 0;                          // "Price": gold

    static constexpr const char* PICTURE_FOLDER = "Image/Base/";
    std::string PicturePath() const { return PICTURE_FOLDER + image; }
};
