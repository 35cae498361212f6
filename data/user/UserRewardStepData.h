#pragma once
// The stage-clear reward gauge: its progress, the items it has won that are
// still to be taken, and those it has already handed out.

#include <tuple>
#include <utility>
#include <vector>

#include "data/user/SaveRecord.h"

struct UserRewardStepData {
    int index = 0;  // 1 once the record has been created or reset
    int currentStep = 0;
    std::vector<int> chMaxStepList;  // won through the gauge, not yet taken
    std::vector<int> punchMaxStepList;
    std::vector<int> chUnLockRewardList;  // already handed out by the gauge
    std::vector<int> punchUnLockRewardList;
    std::vector<int> baseSubItemRewardList;
};

template <>
struct SaveRecord<UserRewardStepData> {
    static constexpr const char* KEY = "GameRewardData";
    static constexpr auto MEMBERS = std::make_tuple(
        std::pair{"index", &UserRewardStepData::index},
        std::pair{"currentStep", &UserRewardStepData::currentStep},
        std::pair{"chMaxStepList", &UserRewardStepData::chMaxStepList},
        std::pair{"punchMaxStepList", &UserRewardStepData::punchMaxStepList},
        std::pair{"chUnLockRewardList", &UserRewardStepData::chUnLockRewardList},
        std::pair{"punchUnLockRewardList", &UserRewardStepData::punchUnLockRewardList},
        std::pair{"baseSubItemRewardList", &UserRewardStepData::baseSubItemRewardList});
};
