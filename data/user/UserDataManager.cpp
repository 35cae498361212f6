// Loading, storage, settings and the debug resets of the saved progress.

#include "data/user/UserDataManager.h"

#include "data/table/TableManager.h"
#include "data/user/RecordJson.h"
#include "data/user/SaveKeys.h"
#include "game/GameMode.h"
#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/store/KeyValueStore.h"

namespace {
const engine::TypeRegistration<UserDataManager> userDataManagerRegistration("UserDataManager");

// A mode-2 clear at this stage or later opens mode 4 for saves from before it
// was unlocked by its own prompt.
constexpr int PRINCESS_UNLOCK_RESCUE_STAGE = 15;

// Looked up afresh on each call and possibly null, so every user in this file tests the result
// before touching it.
engine::KeyValueStore* Store() {
    return engine::Service<engine::KeyValueStore>::Get();
}
}  // namespace

void UserDataManager::Init() {
    SceneSingleton::Init();
    // A duplicate has just removed itself.
    if (m_Instance.Get() != this) return;
    // Until this assignment the member holds an error, which makes ReadRecord report Fresh and
    // WriteRecord return without writing.
    envelope = SaveEnvelope::FromBuildSettings();
}

void UserDataManager::Load(std::function<void()> action) {
    if (!Store())
        engine::log::Warning("UserDataManager: no save store, progress is kept in memory only");
    if (!envelope) {
        engine::log::Error("UserDataManager: " + envelope.error().message +
                           "; the progress records are neither read nor written");
    }
    // The order matters: LoadModeMaps may rebuild stars from userData.playStage, which this call
    // fills, and the unlock test further down reads the star maps.
    LoadRecords();
    LoadModeMaps();
    sound = ReadInt(savekey::SOUND, 1);
    vibration = ReadInt(savekey::VIBRATION, 1);
    rate = ReadInt(savekey::RATE, 0);
    // The largest stage with a stars entry decides: 14 leaves the mode as it is, 15 unlocks it.
    // Later loads repeat the same write, which changes nothing.
    if (GetModeLastClearStageNo(ModeNo(GameMode::Rescue)) >= PRINCESS_UNLOCK_RESCUE_STAGE) {
        SaveUnLockMode(ModeNo(GameMode::Princess));
    }
    SaveUnLockMode(ModeNo(GameMode::Challenge));
    LoadChallengeMode();
    // Reached even when the store or the save key is absent. An empty function would throw here,
    // so callers have to pass a real one.
    action();
}

void UserDataManager::LoadRecords() {
    // Fresh covers a first run, an undecodable record and an absent save key. In the first two the
    // defaults are written at once, over damaged text that ReadRecord has already copied aside; in
    // the last, WriteRecord returns early and the saved text survives.
    if (ReadRecord(userData) == RecordSource::Fresh) {
        userData.playStage = 0;
        userData.gold = 0;
        Save();
    } else {
        // userData, which holds buyRemoveAds, has just been replaced, so listeners can read the
        // loaded value now.
        events.noAdsChanged.Emit();
    }
    if (ReadRecord(userItemData) == RecordSource::Fresh) {
        userItemData.equipChId = 1;
        userItemData.equipPunchId = 1;
        SaveItem();
    }
    if (ReadRecord(userBaseItemData) == RecordSource::Fresh) SaveBaseItem();
    if (ReadRecord(userRewardStepData) == RecordSource::Fresh) {
        userRewardStepData.index = 1;
        userRewardStepData.currentStep = 0;
        SaveReward();
    }
}

void UserDataManager::LoadModeMaps() {
    const std::vector<int>& modes = TableManager::instance()->ModeNums;
    if (Store() && Store()->HasKey(savekey::MODE_INFO_DATA)) {
        ModeDataInfos.clear();
        for (const int mode : modes) {
            ModeDataInfos[mode] = ReadPairList(savekey::ModeInfo(mode), RepeatedKey::FirstWins)
                                      .value_or(OrderedIntMap{});
        }
    } else {
        // A save from before stars were kept per mode: every stage it had
        // reached counts as cleared with three stars.
        for (int stage = 1; stage <= userData.playStage; ++stage)
            SaveModeInfo(ModeNo(GameMode::Eliminate), stage, 3);
        // Set after the loop, so an upgrade cut short before this point runs again on the next
        // start. With a playStage of 3, stages 1 to 3 each get three stars: the rate of 3 would
        // make 4 and is capped.
        WriteInt(savekey::MODE_INFO_DATA, 1, Flush::Later);
    }
    // Cleared first so that entries from an earlier load cannot linger. A list that fails to
    // decode becomes an empty map without stopping the other modes.
    ModeAttemptData.clear();
    for (const int mode : modes) {
        ModeAttemptData[mode] = ReadPairList(savekey::ModeAttempt(mode), RepeatedKey::FirstWins)
                                    .value_or(OrderedIntMap{});
    }
}

// `record` is assigned only on success, so on Fresh it still holds what the caller passed in.
template <class Record>
UserDataManager::RecordSource UserDataManager::ReadRecord(Record& record) {
    const std::string key = SaveRecord<Record>::KEY;
    const std::string text = ReadText(key);
    // Without the key a saved record cannot be read; it is left as it is.
    if (text.empty() || !envelope) return RecordSource::Fresh;
    auto json = envelope->Open(text);
    // An envelope failure is carried over into `decoded`, so the single test below handles both a
    // bad envelope and bad JSON.
    auto decoded = json ? RecordFromJson<Record>(*json) : engine::Expected<Record>(json.error());
    if (!decoded) {
        // The record keeps its defaults.
        KeepDamaged(key, text, decoded.error().message);
        return RecordSource::Fresh;
    }
    record = std::move(*decoded);
    return RecordSource::Saved;
}

// A failed seal leaves the text stored earlier in place. A sealed record is handed over without a
// flush, so the store decides when it reaches the disk.
template <class Record>
void UserDataManager::WriteRecord(const Record& record) {
    if (!envelope) return;
    auto sealed = envelope->Seal(RecordToJson(record));
    if (!sealed) {
        engine::log::Error("UserDataManager: cannot seal \"{}\": {}", SaveRecord<Record>::KEY,
                           sealed.error().message);
        return;
    }
    WriteText(SaveRecord<Record>::KEY, *sealed, Flush::Later);
}

std::optional<OrderedIntMap> UserDataManager::ReadPairList(const std::string& key,
                                                           RepeatedKey repeated) {
    const std::string text = ReadText(key);
    auto map = ParsePairList(text, repeated);
    if (map) return std::move(*map);
    KeepDamaged(key, text, map.error().message);
    // The bad text has to be copied aside before this overwrites it. The next load then finds an
    // empty list instead of reporting the same damage again.
    WriteText(key, FormatPairList(OrderedIntMap{}), Flush::Now);
    return std::nullopt;
}

void UserDataManager::KeepDamaged(const std::string& key, const std::string& text,
                                  const std::string& why) {
    const std::string damagedKey = savekey::Damaged(key);
    engine::log::Error(
        R"(UserDataManager: the saved "{}" does not decode ({}); kept as "{}", starting over)", key,
        why, damagedKey);
    WriteText(damagedKey, text, Flush::Later);
}

int UserDataManager::ReadInt(const std::string& key, int def) const {
    const engine::KeyValueStore* store = Store();
    return store ? store->GetInt(key, def) : def;
}

std::string UserDataManager::ReadText(const std::string& key) const {
    const engine::KeyValueStore* store = Store();
    return store ? store->GetString(key) : std::string();
}

void UserDataManager::WriteInt(const std::string& key, int value, Flush flush) {
    engine::KeyValueStore* store = Store();
    if (!store) return;
    store->SetInt(key, value);
    if (flush == Flush::Now) store->Flush();
}

void UserDataManager::WriteText(const std::string& key, const std::string& text, Flush flush) {
    engine::KeyValueStore* store = Store();
    if (!store) return;
    store->SetString(key, text);
    if (flush == Flush::Now) store->Flush();
}

void UserDataManager::Save() {
    WriteRecord(userData);
}
void UserDataManager::SaveItem() {
    WriteRecord(userItemData);
}
void UserDataManager::SaveBaseItem() {
    WriteRecord(userBaseItemData);
}
void UserDataManager::SaveReward() {
    WriteRecord(userRewardStepData);
}

void UserDataManager::ResetItemData() {
    userItemData.equipChId = 1;
    userItemData.equipPunchId = 1;
    userItemData.chList.clear();
    userItemData.punchList.clear();
    SaveItem();
}

void UserDataManager::ResetRewardData() {
    userRewardStepData.index = 1;
    userRewardStepData.currentStep = 0;
    userRewardStepData.chMaxStepList.clear();
    userRewardStepData.punchMaxStepList.clear();
    SaveReward();
}

void UserDataManager::ResetBaseItemData() {
    userBaseItemData.lastVisitorId = 0;
    userBaseItemData.mainObjectList.clear();
    userBaseItemData.subObjectList.clear();
    userBaseItemData.visitorList.clear();
    SaveBaseItem();
}

void UserDataManager::ResetData() {
    ResetItemData();
    ResetRewardData();
    ResetBaseItemData();
}

// Stars and attempts sit in their own maps and keys, so they stay; only playStage returns to 0.
void UserDataManager::ResetStageData() {
    userData.playStage = 0;
    Save();
}

void UserDataManager::ResetGoldData() {
    userData.gold = 0;
    Save();
}

void UserDataManager::ResetAllData() {
    // A later Save call puts its record, with the values still in memory, back into the emptied
    // store.
    if (engine::KeyValueStore* store = Store()) store->DeleteAll();
}

void UserDataManager::SaveSound(Setting setting) {
    sound = static_cast<int>(setting);
    WriteInt(savekey::SOUND, sound, Flush::Now);
}

void UserDataManager::SaveVibration(Setting setting) {
    vibration = static_cast<int>(setting);
    WriteInt(savekey::VIBRATION, vibration, Flush::Later);
}

void UserDataManager::SaveRate(int value) {
    rate = value;
    WriteInt(savekey::RATE, rate, Flush::Now);
}
