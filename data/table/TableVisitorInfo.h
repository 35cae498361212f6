#pragma once
// One base-room visitor, a row of "Table/Table_Visitor".

#include <string>

struct TableVisitorInfo {
    int id = 0;          // "Id"
    std::string name;    // "Name": asset under "Prefab/Character/Visitor/"
    std::string image;   // "Image": a picture in PICTURE_FOLDER
    int rewardGold = 0;  // "RewardGold": gold paid when the visitor is invited

    static constexpr const char* PICTURE_FOLDER = "Image/Base/Visitor/";
    std::string PicturePath() const { return PICTURE_FOLDER + image; }
};
