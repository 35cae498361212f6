// The challenge mode: its rotating stage set and prize tiers.

#include <algorithm>

#include "data/ModeManager.h"
#include "data/table/TableManager.h"
#include "data/user/SaveKeys.h"
#include "data/user/UserDataManager.h"
#include "game/CommonFunc.h"
#include "game/GameMode.h"
#include "platform/log/Log.h"

namespace {

// The set of each tier: 1 the stages of challenge group 1, 2 those of group
// 2, 3 and above a random draw from mode 1.
constexpr int RANDOM_SET_MODE = ModeNo(GameMode::Eliminate);
constexpr int RANDOM_SET_TIER = 3;
constexpr int GROUP_2_TIER = 2;
constexpr std::size_t RANDOM_SET_SIZE = 5;
constexpr int CLEARED = 1;
constexpr int NOT_CLEARED = -1;

}  // namespace

// The tier is read first, since both the choice of branch and the rebuilding of a set depend on
// it. Tier 0, the default when the key is absent, means no set was built yet: the group 1 set is
// built and the tier becomes 1.
void UserDataManager::LoadChallengeMode() {
    challengeRewardTypeNo = ReadInt(savekey::CHALLENGE_REWARD_TYPE_NO, 0);
    challengeModeNo = ReadInt(savekey::CHALLENGE_MODE_NO, ModeNo(GameMode::Challenge));
    challengeRewardClaimCount = ReadInt(savekey::CHALLENGE_REWARD_CLAIM_COUNT, 0);
    // Saves from before claims were counted: one claim per tier passed.
    if (challengeRewardClaimCount == 0 && challengeRewardTypeNo > 1) {
        // Tier 3 without a count becomes 2 claims; tier 1 stays at 0.
        challengeRewardClaimCount = challengeRewardTypeNo - 1;
        WriteInt(savekey::CHALLENGE_REWARD_CLAIM_COUNT, challengeRewardClaimCount, Flush::Later);
    }
    if (challengeRewardTypeNo == RANDOM_SET_TIER) {
        // The random set holds stages of mode 1, so a stored or defaulted challenge mode number is
        // replaced here.
        if (challengeModeNo == ModeNo(GameMode::Challenge)) StoreChallengeModeNo(RANDOM_SET_MODE);
        LoadChallengeSet();
    } else if (challengeRewardTypeNo == 0) {
        BuildChallengeGroupSet(1);
        challengeRewardTypeNo = 1;
        WriteInt(savekey::CHALLENGE_REWARD_TYPE_NO, challengeRewardTypeNo, Flush::Later);
    } else {
        LoadChallengeSet();
    }
}

// Takes the stored set, or builds a fresh one when ReadPairList gives none. The tier must already
// be loaded, because RebuildChallengeSet chooses by it.
void UserDataManager::LoadChallengeSet() {
    ChallengeModeDataInfos.Clear();
    if (auto set = ReadPairList(savekey::CHALLENGE_MODE_INFO, RepeatedKey::LastWins)) {
        ChallengeModeDataInfos = std::move(*set);
    } else {
        RebuildChallengeSet();
    }
}

void UserDataManager::RebuildChallengeSet() {
    if (challengeRewardTypeNo >= RANDOM_SET_TIER) {
        BuildRandomChallengeSet();
    } else {
        BuildChallengeGroupSet(challengeRewardTypeNo == GROUP_2_TIER ? 2 : 1);
    }
}

// Replaces the set with the stages of one challenge group, each marked not cleared, and points the
// mode number at the challenge mode so that the stage numbers are looked up in the right mode.
void UserDataManager::BuildChallengeGroupSet(int group) {
    StoreChallengeModeNo(ModeNo(GameMode::Challenge));
    ClearChallengeSet();
    for (const int index :
         TableManager::instance()->GetModeGroupStageIndexs(ModeNo(GameMode::Challenge), group)) {
        SaveChallengeModeInfo(index, NOT_CLEARED);
    }
}

void UserDataManager::BuildRandomChallengeSet() {
    StoreChallengeModeNo(RANDOM_SET_MODE);
    const std::vector<int> indexes = TableManager::instance()->GetModeStageIndexs(RANDOM_SET_MODE);
    if (indexes.empty())
        engine::log::Error("UserDataManager: mode 1 has no stages to draw a challenge set from");
    // The shuffle gives positions in `indexes`, not stage numbers, hence the double lookup below.
    // If `indexes` is {10, 20, 30} and the order starts with 2, stage 30 comes first. With fewer
    // than five stages the set is just smaller.
    const std::vector<int> order = CommonFunc::ShuffleIndex(static_cast<int>(indexes.size()));
    ClearChallengeSet();
    for (std::size_t i = 0; i < std::min(RANDOM_SET_SIZE, order.size()); ++i) {
        SaveChallengeModeInfo(indexes[static_cast<std::size_t>(order[i])], NOT_CLEARED);
    }
}

void UserDataManager::ClearChallengeSet() {
    ChallengeModeDataInfos.Clear();
    // Written at once too, so a set with no stages does not leave the old one in the store.
    WriteText(savekey::CHALLENGE_MODE_INFO, FormatPairList(ChallengeModeDataInfos), Flush::Now);
}

void UserDataManager::StoreChallengeModeNo(int mode) {
    challengeModeNo = mode;
    WriteInt(savekey::CHALLENGE_MODE_NO, challengeModeNo, Flush::Later);
}

// Set changes the state in place, so clearing a stage does not move it in the list shown. A stage
// not yet in the set is appended, which is how the builders fill it. The whole map is written
// again on each call.
void UserDataManager::SaveChallengeModeInfo(int stage, int clear) {
    ChallengeModeDataInfos.Set(stage, clear);
    WriteText(savekey::CHALLENGE_MODE_INFO, FormatPairList(ChallengeModeDataInfos), Flush::Now);
}

// Moves on from the claimed tier `reward` to the next one, held at the number of reward types.
// With three types, claiming 1 leads to tier 2 and the group 2 set, while claiming 3 stays at tier
// 3.
void UserDataManager::SaveChallengGetRewad(int reward, ChallengeRedraw redraw) {
    const auto tiers =
        static_cast<int>(ModeManager::instance()->ChallengeModeInfo().rewardType.size());
    const int tier = reward >= tiers ? tiers : reward + 1;
    if (tier == RANDOM_SET_TIER) {
        // Unless the caller asks for Always, a set with stages left to clear is kept. An empty set
        // counts as cleared, since 0 equals 0, and is drawn again.
        const bool allCleared =
            ChallengeModeClearCount() == static_cast<int>(ChallengeModeDataInfos.size());
        if (allCleared || redraw == ChallengeRedraw::Always) BuildRandomChallengeSet();
    } else if (tier == GROUP_2_TIER) {
        BuildChallengeGroupSet(2);
    }
    // Counted apart from the tier, which stops rising at the last one while claims go on.
    ++challengeRewardClaimCount;
    WriteInt(savekey::CHALLENGE_REWARD_CLAIM_COUNT, challengeRewardClaimCount, Flush::Later);
    challengeRewardTypeNo = tier;
    WriteInt(savekey::CHALLENGE_REWARD_TYPE_NO, challengeRewardTypeNo, Flush::Later);
    // Emitted last, so that listeners find the new set, claim count and tier together.
    events.challengeChanged.Emit();
}

std::vector<int> UserDataManager::GetChallengeModeInfoList() const {
    std::vector<int> stages;
    for (const auto& [stage, state] : ChallengeModeDataInfos) stages.push_back(stage);
    return stages;
}

int UserDataManager::ChallengeModeClearCount() const {
    return static_cast<int>(
        std::count_if(ChallengeModeDataInfos.begin(), ChallengeModeDataInfos.end(),
                      [](const auto& entry) { return entry.second == CLEARED; }));
}

// False both for a stage that is not in the set and for one not yet cleared.
bool UserDataManager::IsClearChallengeStage(int stage) const {
    const int* state = ChallengeModeDataInfos.Find(stage);
    return state && *state == CLEARED;
}

bool UserDataManager::CheckChallengeModeUnLock() const {
    const ChallengeModeInfo& info = ModeManager::instance()->ChallengeModeInfo();
    // Reaching the required stage is enough: with 10 required, a last cleared stage of 10 unlocks
    // the mode and 9 does not.
    return GetModeLastClearStageNo(info.unlockClearMode) >= info.unlockClearStage;
}
