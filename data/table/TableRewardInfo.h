#pragma once
// One step of the stage-clear reward track, a row of "Table/Table_Reward".

#include "data/table/GameEnums.h"

struct TableRewardInfo {
    int index = 0;                       // "Index"
    ItemType itemType = ItemType::None;  // "ItemType"
    int id = 0;                          // "Id": the character, punch or base item won
    int getStep = 0;                     // "GetStep": kept; the gauge length is the stage manager's
};
