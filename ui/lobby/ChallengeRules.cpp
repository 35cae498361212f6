/*
 * Works out what the challenge card shows from saved progress and the prize lists.
 * ChallengeCardStateOf joins three answers: whether the mode is unlocked, which prize the current
 * tier gives and how full the gauge is.
 */
#include "ui/lobby/ChallengeRules.h"

#include <fmt/format.h>

#include "data/table/ChallengeModeInfo.h"
#include "data/user/UserDataManager.h"
#include "game/GameMode.h"

ChallengeGauge ChallengeGaugeOf(int cleared, int total) {
    ChallengeGauge gauge{cleared, total, 0.0f, "0%", false};
    // Going on with an empty set would divide by zero, and 0 >= 0 would count it as cleared.
    if (total <= 0) return gauge;
    gauge.fill = static_cast<float>(cleared) / static_cast<float>(total);
    // Whole numbers, so 2 of 5 reads 40% and never 39%.
    gauge.text = fmt::format("{}%", cleared * 100 / total);
    gauge.allCleared = cleared >= total;
    return gauge;
}

ChallengeGauge ChallengeGaugeOf(const UserDataManager& user) {
    return ChallengeGaugeOf(user.ChallengeModeClearCount(),
                            static_cast<int>(user.GetChallengeModeInfoList().size()));
}

ChallengePrize ChallengePrizeOf(const ChallengeModeInfo& info, int tier) {
    const auto index = static_cast<size_t>(tier - 1);
    // Tier 3 reads index 2 of both lists. Each list is checked on its own, as their lengths may
    // differ, and a tier below 1 gives the empty prize.
    if (tier < 1 || index >= info.rewardType.size() || index >= info.rewardId.size()) return {};
    return {info.rewardType[index], info.rewardId[index]};
}

std::string PrizePicture(ItemType type) {
    switch (type) {
        case ItemType::Gold:
            return "Image/ChallengeReward/Dollars_01";
        case ItemType::Punch:
            return "Image/ChallengeReward/Missile_08";
        case ItemType::Ch:
            return "Image/ChallengeReward/Player_14";
        default:
            return {};
    }
}

std::string NextPrizePicture(ItemType type) {
    // A character is followed by the punch picture, any other type by the gold one.
    return PrizePicture(type == ItemType::Ch ? ItemType::Punch : ItemType::Gold);
}

ChallengeCardState ChallengeCardStateOf(const UserDataManager& user,
                                        const ChallengeModeInfo& info) {
    return {user.GetUnLockMode(ModeNo(GameMode::Challenge)) == 1,
            ChallengePrizeOf(info, user.ChallengeRewardTypeNo()), ChallengeGaugeOf(user)};
}
