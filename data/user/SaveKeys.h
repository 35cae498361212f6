#pragma once
// The keys of the player's progress in the store, other than the four
// records' (those are in each record's SaveRecord).

#include <string>
#include <string_view>

namespace savekey {

inline constexpr const char* MODE_INFO_DATA = "ModeInfoData";
inline constexpr std::string_view MODE_INFO_PREFIX = "ModeInfo_";
inline constexpr std::string_view MODE_ATTEMPT_PREFIX = "ModeAttempt_";
inline constexpr const char* CHALLENGE_MODE_INFO = "ChallengeModeInfo";
inline constexpr const char* CHALLENGE_MODE_NO = "ChallengeModeNo";
inline constexpr const char* CHALLENGE_REWARD_TYPE_NO = "ChallengeRewardTypeNo";
inline constexpr const char* CHALLENGE_REWARD_CLAIM_COUNT = "ChallengeRewardClaimCount";
inline constexpr const char* DRILL_COUNT = "DrillCount";
inline constexpr const char* SOUND = "Sound";
inline constexpr const char* VIBRATION = "Vibration";
inline constexpr const char* RATE = "Rate";
inline constexpr const char* LAST_PLAY_MODE = "LastPlayMode";
// Where a saved text that does not decode is kept: its key plus this.
inline constexpr std::string_view DAMAGED_SUFFIX = ".damaged";

inline std::string ModeInfo(int mode) {
    return std::string(MODE_INFO_PREFIX) + std::to_string(mode);
}
inline std::string ModeAttempt(int mode) {
    return std::string(MODE_ATTEMPT_PREFIX) + std::to_string(mode);
}
inline std::string UnLockMode(int mode) {
    return "UnLockMode_" + std::to_string(mode);
}
inline std::string ModeGroupClear(int mode, int group) {
    return "ModeGroupClear_" + std::to_string(mode) + "_" + std::to_string(group);
}
inline std::string Damaged(std::string_view key) {
    return std::string(key) + std::string(DAMAGED_SUFFIX);
}

}  // namespace savekey
