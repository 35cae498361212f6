#pragma once
// When the challenge mode opens and what its prize tiers give; set on the
// mode manager's scene object rather than read from a table.

#include <vector>

#include "data/table/GameEnums.h"

struct ChallengeModeInfo {
    int unlockClearMode = 0;   // the mode whose progress opens the challenge
    int unlockClearStage = 0;  // the last cleared stage of that mode it needs
    std::vector<ItemType> rewardType;
    std::vector<int> rewardId;
};
