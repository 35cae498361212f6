// Stars, attempts, group clears and mode unlocks per mode, the last mode
// played and the drills.

#include <algorithm>

#include "data/table/TableManager.h"
#include "data/user/SaveKeys.h"
#include "data/user/StageStars.h"
#include "data/user/UserDataManager.h"
#include "game/GameMode.h"

namespace {

// Uses find rather than operator[], so asking about an unknown mode adds no entry. The pointer
// refers into `maps` and is null when the mode has no map.
const OrderedIntMap* ModeMap(const std::map<int, OrderedIntMap>& maps, int mode) {
    const auto found = maps.find(mode);
    return found == maps.end() ? nullptr : &found->second;
}

// An unknown mode, an unknown stage and a stored 0 all give 0; a caller that must tell them apart
// has to test Contains, as ClearCurrentGroup does.
int StoredOrZero(const std::map<int, OrderedIntMap>& maps, int mode, int stageNo) {
    const OrderedIntMap* stages = ModeMap(maps, mode);
    const int* stored = stages ? stages->Find(stageNo) : nullptr;
    return stored ? *stored : 0;
}

}  // namespace

void UserDataManager::SaveModeInfo(int mode, int stageNo, int rate) {
    // `rate` is the launches left (stagestars::SKIPPED for a skipped stage).
    const int stars = stagestars::Stars(rate);
    OrderedIntMap& stages = ModeDataInfos[mode];
    const int* stored = stages.Find(stageNo);
    // A first result is stored even with 0 stars, because the entry itself marks the stage as
    // passed for GetModeLastClearStageNo. With 2 stars stored, a rate of 0 makes 1 star and is
    // ignored, while a rate of 2 makes 3 and replaces them.
    if (!stored || stars > *stored) stages.Set(stageNo, stars);
    WriteText(savekey::ModeInfo(mode), FormatPairList(stages), Flush::Now);
}

int UserDataManager::GetStageRate(int mode, int stageNo) const {
    return StoredOrZero(ModeDataInfos, mode, stageNo);
}

int UserDataManager::GetModeAllRate(int mode) const {
    int sum = 0;
    if (const OrderedIntMap* stages = ModeMap(ModeDataInfos, mode)) {
        for (const auto& [stageNo, stars] : *stages) sum += stars;
    }
    return sum;
}

int UserDataManager::GetModeLastClearStageNo(int mode) const {
    int last = 0;
    if (const OrderedIntMap* stages = ModeMap(ModeDataInfos, mode)) {
        // Takes the maximum of the keys, so the result does not depend on the order in which the
        // map yields them.
        for (const auto& [stageNo, stars] : *stages) last = std::max(last, stageNo);
    }
    return last;
}

void UserDataManager::SaveModeAttempt(int mode, int stageNo, int attempt) {
    OrderedIntMap& stages = ModeAttemptData[mode];
    // Unlike stars, attempts are overwritten even by a smaller number.
    stages.Set(stageNo, attempt);
    WriteText(savekey::ModeAttempt(mode), FormatPairList(stages), Flush::Now);
}

int UserDataManager::GetModeAttempt(int mode, int stageNo) const {
    return StoredOrZero(ModeAttemptData, mode, stageNo);
}

void UserDataManager::AddModeAttempt(int mode, int stageNo) {
    // A stage without an entry reads as 0, so its first attempt is stored as 1.
    SaveModeAttempt(mode, stageNo, GetModeAttempt(mode, stageNo) + 1);
}

bool UserDataManager::ClearCurrentGroup(int mode, int group, int stageNo) const {
    const OrderedIntMap* stages = ModeMap(ModeDataInfos, mode);
    return stages && stages->Contains(stageNo) &&
           stageNo == TableManager::instance()->GetModeGroupLastStageNo(mode, group);
}

// No copy is held in memory; each call asks the store.
int UserDataManager::GetModeGroupClear(int mode, int group) const {
    return ReadInt(savekey::ModeGroupClear(mode, group), 0);
}

void UserDataManager::SaveModeGroupClear(int mode, int group) {
    WriteInt(savekey::ModeGroupClear(mode, group), 1, Flush::Now);
}

int UserDataManager::CheckNextModeUnLock(int mode, const std::vector<int>& modeUnLockClearStageNo,
                                         const std::vector<int>& modeFreeUnLockClearStageNo) const {
    const auto position = static_cast<std::size_t>(mode - 1);
    // The lists may differ in length, so the position is checked against both before either is
    // indexed.
    if (mode < 1 || position >= modeUnLockClearStageNo.size() ||
        position >= modeFreeUnLockClearStageNo.size()) {
        return 0;
    }
    const int unlockStage = modeUnLockClearStageNo[position];
    const int freeStage = modeFreeUnLockClearStageNo[position];
    const int last = GetModeLastClearStageNo(mode);
    // Equality is tested first, so reaching the unlock stage gives 1 even if the free stage is the
    // same. With unlock stage 10 and free stage 15, a last stage of 9 gives 0, 10 gives 1, 12
    // gives 2 and 15 gives 3.
    if (last == unlockStage) return 1;
    if (last < unlockStage) return 0;
    return last >= freeStage ? 3 : 2;
}

int UserDataManager::GetUnLockMode(int mode) const {
    // The eliminate mode is open without any saved key.
    return mode == ModeNo(GameMode::Eliminate) ? 1 : ReadInt(savekey::UnLockMode(mode), 0);
}

void UserDataManager::SaveUnLockMode(int mode) {
    WriteInt(savekey::UnLockMode(mode), 1, Flush::Now);
}

void UserDataManager::SaveLastPlayMode(int mode) {
    WriteInt(savekey::LAST_PLAY_MODE, mode, Flush::Now);
}

int UserDataManager::GetLastPlayMode() const {
    return ReadInt(savekey::LAST_PLAY_MODE, ModeNo(GameMode::Eliminate));
}

int UserDataManager::GetDrillCount() const {
    return ReadInt(savekey::DRILL_COUNT, 2);
}

void UserDataManager::UseDrillCount(int _count) {
    // Works from the count passed in, not the stored one: 3 stores 2, while 0 or a negative count
    // stores 0.
    SaveDrillCount(_count > 0 ? _count - 1 : 0);
}

void UserDataManager::SaveDrillCount(int _count) {
    WriteInt(savekey::DRILL_COUNT, _count, Flush::Now);
}
