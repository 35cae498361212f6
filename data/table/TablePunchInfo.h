#pragma once
// One punch (the fist the character launches), a row of "Table/Table_Punch".

#include <string>

#include "data/table/GameEnums.h"

struct TablePunchInfo {
    int id = 0;                             // "Id"
    std::string name;                       // "Name": projectile asset under "Prefab/Weapon/"
    std::string punchName;                  // "PunchName": fist asset under "Prefab/Punch/"
    std::string image;                      // "Image": a picture in PICTURE_FOLDER
    int getType = 0;                        // "GetType": as for characters
    PriceType priceType = PriceType::None;  // "PriceType"
    int price = 0;                          // "Price": gold

    // The list picture, beside the portraits; Image/Punch holds the fists the
    // stage draws, pointing along the flight.
    static constexpr const char* PICTURE_FOLDER = "Image/Icon/";
    std::string PicturePath() const { return PICTURE_FOLDER + image; }
};
