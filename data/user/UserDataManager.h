#pragma once
// The player's saved progress and every rule that changes it: the four
// records (progress, inventory, base room, reward gauge), stars and attempts
// per stage, mode and group unlocks, the challenge set, drills, settings and
// purchase flags. Loaded once at start-up; every change writes what it
// changed back to the store at once.
//
// A run without a store keeps progress in memory only, and a run without a
// valid save key neither reads nor writes the four records; Load says so in
// the log and the game still starts.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/table/GameEnums.h"
#include "data/user/OrderedIntMap.h"
#include "data/user/PairList.h"
#include "data/user/SaveEnvelope.h"
#include "data/user/UserBaseItemData.h"
#include "data/user/UserData.h"
#include "data/user/UserDataEvents.h"
#include "data/user/UserItemData.h"
#include "data/user/UserRewardStepData.h"
#include "game/singleton/SceneSingleton.h"

enum class Setting { Off = 0, On = 1 };
// Whether a prize claim at the random-set tier draws a new set even while
// stages of the current one are uncleared.
enum class ChallengeRedraw { WhenCleared, Always };

class UserDataManager : public SceneSingleton<UserDataManager> {
public:
    UserDataManager() = default;

    // The start-up load: records with their first-run defaults, star and
    // attempt maps (upgrading saves from before per-mode stars), settings,
    // mode unlock upgrades and the challenge state; then `action`, once.
    void Load(std::function<void()> action) override;

    // Writes one record under its key.
    void Save();
    void SaveItem();
    void SaveBaseItem();
    void SaveReward();

    // Debug resets.
    void ResetItemData();
    void ResetRewardData();
    void ResetBaseItemData();
    void ResetData();
    void ResetStageData();
    void ResetGoldData();
    // Deletes every key of the store; the progress in memory stays.
    void ResetAllData();

    // Read-only views of the records and settings.
    int PlayStage() const { return userData.playStage; }
    int Gold() const { return userData.gold; }
    int StageAllClear() const { return userData.allClear; }
    int BuyRemoveAds() const { return userData.buyRemoveAds; }
    int BuyAllBundle() const { return userData.buyAllBundle; }
    const std::vector<int>& ChList() const { return userItemData.chList; }
    const std::vector<int>& PunchList() const { return userItemData.punchList; }
    const std::vector<int>& ChNotiList() const { return userItemData.chNotiList; }
    const std::vector<int>& PunchNotiList() const { return userItemData.punchNotiList; }
    const std::vector<int>& MainBaseItemList() const { return userBaseItemData.mainObjectList; }
    const std::vector<int>& SubBaseItemList() const { return userBaseItemData.subObjectList; }
    const std::vector<int>& VisitorList() const { return userBaseItemData.visitorList; }
    int RewardCurrentStep() const { return userRewardStepData.currentStep; }
    int EquipChId() const { return userItemData.equipChId; }
    int EquipPunchId() const { return userItemData.equipPunchId; }
    int Sound() const { return sound; }
    int Vibration() const { return vibration; }
    int Rate() const { return rate; }
    int RvTest_Case() const { return rvTest_Case; }
    int RvStepTest_Case() const { return rvStepTest_Case; }
    // The case of the reward-step experiment this player is in.
    void RvStepTest_Case(int testCase) { rvStepTest_Case = testCase; }
    int ChallengeRewardTypeNo() const { return challengeRewardTypeNo; }
    int ChallengeModeNo() const { return challengeModeNo; }
    int ChallengeRewardClaimCount() const { return challengeRewardClaimCount; }

    // Gold. Callers compare a price with Gold() before UseGold.
    void AddGold(int _gold);
    void AddGoldDrop(int value);
    void UseGold(int useGold);

    // Owned, equipped and new-marked items.
    void AddCharacter(int id);
    void AddPunch(int id);
    bool IsHaveCh(int id) const;
    bool IsHavePunch(int id) const;
    void EquipItem(ItemType itemType, int id);
    void SaveInvenNoti(ItemType itemType, int id);
    // Id 0 clears every mark of that type.
    void RemoveInvenNoti(ItemType itemType, int id);

    // The stage-clear reward gauge.
    void SetRewardStep(int step);
    void RemoveRewardStep();
    void AddMaxStep(ItemType itemType, int id);
    void RemoveMaxStep(ItemType itemType, int id);
    bool IsMaxStepCh(int id) const;
    bool IsMaxStepPunch(int id) const;
    bool IsUnLockRewardCh(int id) const;
    bool IsUnLockRewardPunch(int id) const;
    bool IsRewardBaseSubItem(int id) const;
    // The index of the first reward row whose item is still open; 0 when none.
    int GetRewardIndex() const;
    void ClearUnLockRewardIndex();

    // The base room.
    void AddMainBaseItem(int id);
    void AddSubBaseItem(int id);
    void AddVisitor(int id);
    bool IsRemainVisitor() const;
    // The next visitor to come, remembered as the last one; -1 when every
    // visitor was invited.
    int GetCurrentVisitorId();

    // Stars, attempts, clears and unlocks per mode.
    // Stars = rate + 1 within 0..3, never lower than already stored.
    void SaveModeInfo(int mode, int stageNo, int rate);
    int GetStageRate(int mode, int stageNo) const;
    int GetModeAllRate(int mode) const;
    // The largest stage number with stars stored (0 stars included); 0 when none.
    int GetModeLastClearStageNo(int mode) const;
    void SaveModeAttempt(int mode, int stageNo, int attempt);
    int GetModeAttempt(int mode, int stageNo) const;
    void AddModeAttempt(int mode, int stageNo);
    // Whether `stageNo`, which has stars, is the last stage of the group.
    bool ClearCurrentGroup(int mode, int group, int stageNo) const;
    int GetModeGroupClear(int mode, int group) const;
    void SaveModeGroupClear(int mode, int group);
    // Which unlock prompt the next mode needs: 0 none, 1 the unlock stage was
    // just reached, 2 past it, 3 past the stage from which the unlock is free.
    // The lists are the stage manager's scene values, indexed by mode - 1:
    // where the next mode's unlock is offered, and from where it is free; 0
    // too for a mode they have no entry for.
    int CheckNextModeUnLock(int mode, const std::vector<int>& modeUnLockClearStageNo,
                            const std::vector<int>& modeFreeUnLockClearStageNo) const;
    int GetUnLockMode(int mode) const;
    void SaveUnLockMode(int mode);
    void SaveLastPlayMode(int mode);
    int GetLastPlayMode() const;

    // Drills, settings and purchases.
    int GetDrillCount() const;
    // Stores one less than `_count` (the current count), never below 0.
    void UseDrillCount(int _count);
    void SaveDrillCount(int _count);
    void SaveSound(Setting setting);
    void SaveVibration(Setting setting);
    void SaveRate(int value);
    void SetBuyRemoveAds(int buy);
    void SetBuyAllBundle(int buy);
    // Grants every character and punch and claims the bundle's challenge prize.
    void SetAllBundleProduct(ChallengeRedraw redraw);

    // The challenge mode.
    void LoadChallengeMode();
    // `clear` is 1 for a cleared stage and -1 for one of a new set.
    void SaveChallengeModeInfo(int stage, int clear);
    // Claims the prize of tier `reward`: the next tier, with its new set.
    void SaveChallengGetRewad(int reward, ChallengeRedraw redraw);
    std::vector<int> GetChallengeModeInfoList() const;
    int ChallengeModeClearCount() const;
    bool IsClearChallengeStage(int stage) const;
    bool CheckChallengeModeUnLock() const;

    UserData userData;
    UserItemData userItemData;
    UserBaseItemData userBaseItemData;
    UserRewardStepData userRewardStepData;

    // Per mode: stage number -> stars, and stage number -> attempts.
    std::map<int, OrderedIntMap> ModeDataInfos;
    std::map<int, OrderedIntMap> ModeAttemptData;
    // The current challenge set: stage index -> 1 cleared, -1 not cleared.
    OrderedIntMap ChallengeModeDataInfos;

    // The seam to the screens and services that show progress.
    UserDataEvents events;

protected:
    void Init() override;

private:
    // Whether a write lands on the disk at once or at the store's own time.
    enum class Flush { Later, Now };
    // Where a record's values came from when it was read.
    enum class RecordSource { Saved, Fresh };

    int ReadInt(const std::string& key, int def) const;
    std::string ReadText(const std::string& key) const;
    void WriteInt(const std::string& key, int value, Flush flush);
    void WriteText(const std::string& key, const std::string& text, Flush flush);

    template <class Record>
    RecordSource ReadRecord(Record& record);
    template <class Record>
    void WriteRecord(const Record& record);
    void LoadRecords();
    // The map saved under `key`, or none when its text does not decode (it
    // is then kept under the damaged key and the key starts over empty).
    std::optional<OrderedIntMap> ReadPairList(const std::string& key, RepeatedKey repeated);
    void KeepDamaged(const std::string& key, const std::string& text, const std::string& why);
    void LoadModeMaps();

    void RebuildChallengeSet();
    void LoadChallengeSet();
    void BuildChallengeGroupSet(int group);
    void BuildRandomChallengeSet();
    // Empties the set in memory and in the store.
    void ClearChallengeSet();
    void StoreChallengeModeNo(int mode);

    // Read when the manager registers; an error when the build gives no valid key.
    engine::Expected<SaveEnvelope> envelope = engine::Error{"not registered yet"};

    int sound = 0;
    int vibration = 0;
    int rate = 0;
    int rvTest_Case = 1;
    int rvStepTest_Case = 2;
    int challengeRewardTypeNo = 0;
    int challengeModeNo = 0;
    int challengeRewardClaimCount = 0;
};
