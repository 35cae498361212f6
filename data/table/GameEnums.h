#pragma once
// Enumerations the tables share with the rest of the game; the values are
// the numbers written in the table files and in saved progress.

#include "platform/scene/EnumNames.h"

enum class ItemType : int {
    None = 0,
    Gold = 1,
    Ch = 2,  // character
    Punch = 3,
    BaseSub = 4,  // base-room sub item
};

template <>
struct engine::EnumNames<ItemType> {
    static constexpr std::array names{"None", "Gold", "Ch", "Punch", "BaseSub"};
};

enum class BaseItemType : int {
    None = 0,
    Main = 1,
    Sub = 2,
    Punch = 3,
};

enum class PriceType : int {
    None = 0,
    Gold = 1,
    Ads = 2,  // one rewarded advertisement
};
