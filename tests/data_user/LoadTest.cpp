// The start-up load of the saved progress: first runs, upgrades of older
// saves, damaged saves, runs without a store or a key, and persistence
// across restarts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/user/SaveKeys.h"
#include "data_user/SaveFixture.h"
#include "platform/log/Log.h"

namespace {

using savetest::SaveTest;

// Records are compared as exact text, so the order of the members matters as much as their values.
constexpr std::string_view DEFAULT_GAME_DATA =
    R"({"playStage":0,"lastClearStage":0,"gold":0,"allClear":0,"buyRemoveAds":0,"buyAllBundle":0})";
// Character 1 and punch 1 are equipped from the start although chList and punchList are empty.
constexpr std::string_view FIRST_ITEM_DATA =
    R"({"equipChId":1,"equipPunchId":1,"chList":[],"punchList":[],"chNotiList":[],"punchNotiList":[]})";
constexpr std::string_view FIRST_BASE_ITEM_DATA =
    R"({"lastVisitorId":0,"mainObjectList":[],"subObjectList":[],"visitorList":[]})";
constexpr std::string_view FIRST_REWARD_DATA =
    R"({"index":1,"currentStep":0,"chMaxStepList":[],"punchMaxStepList":[],"chUnLockRewardList":[],)"
    R"("punchUnLockRewardList":[],"baseSubItemRewardList":[]})";

// Written outside the game (openssl, test key, zero vector) as an earlier
// version left it: playStage 12, gold 340, remove-ads bought, no star maps.
constexpr std::string_view OLD_GAME_DATA_ENVELOPE =
    "8Q0UZIuai+OJM6iur3R/0MDCGpkpLOTk2Ayhd4CtHWeb1pZXVHUqxoiJ4NiWlROcTR7cdMfYuOA5DzhoHn4E4/Y7mxNa"
    "IySvgFQv+Hn8YCZqnJYzkcMAJhMchX7RK9yS";

TEST_F(SaveTest, AFirstRunWritesExactlyTheFirstRunKeys) {
    UserDataManager& user = Load();
    // The list is compared whole, so a key written needlessly on a first run fails the test too.
    // Sound, the drill count and the other settings checked below have no key yet and answer their
    // defaults.
    const std::vector<std::string> expected = {
        "ChallengeModeInfo", "ChallengeModeNo", "ChallengeRewardTypeNo",
        "GameBaseItemData",  "GameData",        "GameItemData",
        "GameRewardData",    "ModeInfoData",    "UnLockMode_3",
    };
    EXPECT_EQ(Keys(), expected);
    EXPECT_EQ(OpenRecord("GameData"), DEFAULT_GAME_DATA);
    EXPECT_EQ(OpenRecord("GameItemData"), FIRST_ITEM_DATA);
    EXPECT_EQ(OpenRecord("GameBaseItemData"), FIRST_BASE_ITEM_DATA);
    EXPECT_EQ(OpenRecord("GameRewardData"), FIRST_REWARD_DATA);
    EXPECT_EQ(store->GetInt("ModeInfoData"), 1);
    EXPECT_EQ(store->GetInt("UnLockMode_3"), 1);
    EXPECT_EQ(store->GetInt("ChallengeModeNo"), 3);
    EXPECT_EQ(store->GetInt("ChallengeRewardTypeNo"), 1);
    EXPECT_EQ(store->GetString("ChallengeModeInfo"), "101:-1&102:-1&103:-1&");

    EXPECT_EQ(user.Sound(), 1);
    EXPECT_EQ(user.Vibration(), 1);
    EXPECT_EQ(user.Rate(), 0);
    EXPECT_EQ(user.RvTest_Case(), 1);
    EXPECT_EQ(user.RvStepTest_Case(), 2);
    EXPECT_EQ(user.GetDrillCount(), 2);
    EXPECT_EQ(user.GetLastPlayMode(), 1);
    EXPECT_EQ(user.GetUnLockMode(1), 1);
    EXPECT_EQ(user.GetUnLockMode(2), 0);
    EXPECT_EQ(user.GetUnLockMode(3), 1);
    EXPECT_EQ(user.ChallengeModeNo(), 3);
    EXPECT_EQ(user.ChallengeRewardTypeNo(), 1);
    EXPECT_EQ(user.ChallengeRewardClaimCount(), 0);
    EXPECT_EQ(user.GetChallengeModeInfoList(), (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(user.userRewardStepData.index, 1);
}

TEST_F(SaveTest, TwoFirstRunsWriteTheSameRecordTexts) {
    Load();
    // The same record sealed with the same key gives the same text. Both texts are copied before
    // DeleteAll clears the store.
    const std::string first = store->GetString("GameData");
    const std::string firstReward = store->GetString("GameRewardData");
    store->DeleteAll();
    NewRun();
    Load();
    EXPECT_EQ(store->GetString("GameData"), first);
    EXPECT_EQ(store->GetString("GameRewardData"), firstReward);
}

TEST_F(SaveTest, AnOldSaveGetsThreeStarsForEveryStageItReached) {
    store->SetString("GameData", std::string(OLD_GAME_DATA_ENVELOPE));
    int noAdsReports = 0;
    // Subscribed before Load, because the report is raised while the record is being loaded.
    User().events.noAdsChanged.Subscribe([&] { ++noAdsReports; });
    UserDataManager& user = Load();

    EXPECT_EQ(user.PlayStage(), 12);
    EXPECT_EQ(user.Gold(), 340);
    EXPECT_EQ(user.BuyRemoveAds(), 1);
    EXPECT_EQ(noAdsReports, 1) << "a loaded progress record applies its purchase flags";
    // The old save knew just a play stage of 12, so stages 1 to 12 get three stars each, which
    // makes the rate total 12 * 3 = 36.
    EXPECT_EQ(store->GetString("ModeInfo_1"),
              "1:3&2:3&3:3&4:3&5:3&6:3&7:3&8:3&9:3&10:3&11:3&12:3&");
    EXPECT_TRUE(store->HasKey("ModeInfoData"));
    EXPECT_EQ(user.GetModeLastClearStageNo(1), 12);
    EXPECT_EQ(user.GetModeAllRate(1), 36);

    // Once upgraded, the next start reads the maps instead of upgrading again.
    user.SaveModeInfo(1, 3, -1);
    NewRun();
    Load();
    // The -1 saved before the restart does not lower the three stars: a stage keeps its better
    // result.
    EXPECT_EQ(User().GetStageRate(1, 3), 3);
    EXPECT_EQ(User().GetModeLastClearStageNo(1), 12);
}

TEST_F(SaveTest, StarMapsAreNotReadBeforeTheUpgradeHasRun) {
    // Without "ModeInfoData" the maps are from nothing the game wrote.
    store->SetString("ModeInfo_1", "4:2&");
    UserDataManager& user = Load();
    EXPECT_EQ(user.GetModeLastClearStageNo(1), 0);
    // The upgrade finds no progress to convert but still sets the marker, so later starts read the
    // maps.
    EXPECT_EQ(store->GetInt("ModeInfoData"), 1);
}

TEST_F(SaveTest, ARescueClearAtStageFifteenUnlocksThePrincessMode) {
    struct Case {
        std::string rescueStars;
        int unlocked;
    };
    // 14:3 is one stage short whatever its stars, while 20:0 counts: a stage past 15 is enough,
    // even with no stars.
    for (const Case& c : {Case{"15:1&", 1}, Case{"14:3&", 0}, Case{"3:1&20:0&", 1}}) {
        store->DeleteAll();
        store->SetInt("ModeInfoData", 1);
        store->SetString("ModeInfo_2", c.rescueStars);
        NewRun();
        Load();
        // A locked mode has no key at all rather than a stored 0.
        EXPECT_EQ(store->HasKey("UnLockMode_4"), c.unlocked == 1) << c.rescueStars;
        EXPECT_EQ(User().GetUnLockMode(4), c.unlocked) << c.rescueStars;
    }
}

TEST_F(SaveTest, SettingsAndMapsAreReadBack) {
    store->SetInt("ModeInfoData", 1);
    // Stage 2 comes twice and the first entry wins, so it reads 1 and not 3. In the attempts
    // below, the empty entry between the two & signs is skipped and the first entry wins again, 5
    // over 9.
    store->SetString("ModeInfo_1", "2:1&1:3&2:3&");
    store->SetString("ModeAttempt_4", "1:5&&1:9&");
    store->SetInt("Sound", 0);
    store->SetInt("Vibration", 0);
    store->SetInt("Rate", 1);
    UserDataManager& user = Load();
    EXPECT_EQ(user.GetStageRate(1, 2), 1) << "the first occurrence of a stage wins";
    EXPECT_EQ(user.GetStageRate(1, 1), 3);
    EXPECT_EQ(user.GetModeAttempt(4, 1), 5);
    EXPECT_EQ(user.Sound(), 0);
    EXPECT_EQ(user.Vibration(), 0);
    EXPECT_EQ(user.Rate(), 1);
}

// The stored values go into the store before Load; tier, modeNo and claims are what the manager
// must answer afterwards, and the mode and claims must also be written back.
struct ChallengeLoadCase {
    std::string name;
    int storedTier;
    int storedModeNo;
    int storedClaims;
    int tier;
    int modeNo;
    int claims;
};

TEST_F(SaveTest, TheChallengeStateLoadsAndUpgrades) {
    // A missing claim count is rebuilt as the tier minus one: 1 for tier 2, 2 for tier 3. The old
    // tier 3 save also moves from mode 3 to mode 1, the mode of the random sets. A count that is
    // there, such as 7, stays.
    const ChallengeLoadCase cases[] = {
        {"tier 2 from before claims were counted", 2, 3, 0, 2, 3, 1},
        {"tier 3 from before claims were counted", 3, 3, 0, 3, 1, 2},
        {"tier 3 keeps a random set's mode", 3, 1, 7, 3, 1, 7},
        {"tier 1 keeps its claims", 1, 3, 0, 1, 3, 0},
    };
    for (const ChallengeLoadCase& c : cases) {
        store->DeleteAll();
        store->SetInt("ChallengeRewardTypeNo", c.storedTier);
        store->SetInt("ChallengeModeNo", c.storedModeNo);
        if (c.storedClaims != 0) store->SetInt("ChallengeRewardClaimCount", c.storedClaims);
        // Unlike in the star maps, a later entry replaces the state: stage 3 goes from cleared to
        // uncleared.
        store->SetString("ChallengeModeInfo", "3:1&6:-1&3:-1&");
        NewRun();
        UserDataManager& user = Load();
        EXPECT_EQ(user.ChallengeRewardTypeNo(), c.tier) << c.name;
        EXPECT_EQ(user.ChallengeModeNo(), c.modeNo) << c.name;
        EXPECT_EQ(store->GetInt("ChallengeModeNo"), c.modeNo) << c.name;
        EXPECT_EQ(user.ChallengeRewardClaimCount(), c.claims) << c.name;
        EXPECT_EQ(store->GetInt("ChallengeRewardClaimCount"), c.claims) << c.name;
        // The last state of a stage wins, in its first place.
        EXPECT_EQ(user.GetChallengeModeInfoList(), (std::vector<int>{3, 6})) << c.name;
        EXPECT_FALSE(user.IsClearChallengeStage(3)) << c.name;
    }
}

// The text is a function so that each damaged value is built when its case runs; freshJson is the
// exact record that must replace it.
struct DamageCase {
    std::string name;
    std::string key;
    std::function<std::string()> text;
    std::string freshJson;
};

TEST_F(SaveTest, ADamagedRecordIsKeptAsideAndStartsOver) {
    const SaveEnvelope otherKey = SaveEnvelope::FromKey("ABCDEF0123456789abcdef0123456789").value();
    // Seals with the usual test key, so these two cases open properly and fail at the JSON inside:
    // one is cut short, the other has a string where a number belongs.
    const auto sealed = [](std::string_view json) { return Envelope().Seal(json).value(); };
    const DamageCase cases[] = {
        {"bad Base64", "GameData", [] { return std::string("***not base64***"); },
         std::string(DEFAULT_GAME_DATA)},
        {"wrong key", "GameItemData", [&] { return otherKey.Seal(R"({"equipChId":3})").value(); },
         std::string(FIRST_ITEM_DATA)},
        {"bad JSON", "GameBaseItemData", [&] { return sealed(R"({"lastVisitorId":)"); },
         std::string(FIRST_BASE_ITEM_DATA)},
        {"wrong member type", "GameRewardData", [&] { return sealed(R"({"currentStep":"3"})"); },
         std::string(FIRST_REWARD_DATA)},
    };
    for (const DamageCase& c : cases) {
        store->DeleteAll();
        // Progress in the other records must survive the damaged one.
        PutRecord("GameData", R"({"gold":77})");
        const std::string damaged = c.text();
        // In the GameData case this overwrites the good record stored just above, which is why the
        // gold of 77 is checked for the other cases alone.
        store->SetString(c.key, damaged);
        NewRun();
        engine::log::Capture log;
        Load();
        EXPECT_TRUE(log.Contains("[error]") && log.Contains(c.key)) << c.name;
        EXPECT_EQ(store->GetString(c.key + ".damaged"), damaged) << c.name;
        EXPECT_EQ(OpenRecord(c.key), c.freshJson) << c.name;
        if (c.key != "GameData") {
            EXPECT_EQ(User().Gold(), 77) << c.name;
        }
        EXPECT_TRUE(store->HasKey("ChallengeModeInfo")) << c.name << ": the game went on starting";
    }
}

TEST_F(SaveTest, ADamagedStageMapIsKeptAsideAndStartsEmpty) {
    store->SetInt("ModeInfoData", 1);
    // One bad entry spoils the whole map: the good 1:3 goes with 2:x. The lone 1 in ModeAttempt_1
    // has no value part, while ModeAttempt_2 is well formed and must load untouched.
    store->SetString("ModeInfo_1", "1:3&2:x&");
    store->SetString("ModeAttempt_2", "1:4&");
    store->SetString("ModeAttempt_1", "1");
    engine::log::Capture log;
    UserDataManager& user = Load();
    EXPECT_TRUE(log.Contains("ModeInfo_1"));
    EXPECT_TRUE(log.Contains("ModeAttempt_1"));
    EXPECT_EQ(store->GetString("ModeInfo_1.damaged"), "1:3&2:x&");
    EXPECT_EQ(store->GetString("ModeAttempt_1.damaged"), "1");
    EXPECT_EQ(store->GetString("ModeInfo_1"), "");
    EXPECT_EQ(user.GetModeLastClearStageNo(1), 0);
    EXPECT_EQ(user.GetModeAttempt(2, 1), 4);
    // The next start finds nothing wrong.
    NewRun();
    engine::log::Capture again;
    Load();
    EXPECT_FALSE(again.Contains("[error]"));
}

TEST_F(SaveTest, ADamagedChallengeSetIsRebuiltForItsTier) {
    store->SetInt("ChallengeRewardTypeNo", 2);
    store->SetInt("ChallengeRewardClaimCount", 1);
    // The entry 105 has no state, so the whole set is put aside. Tier 2 gives 104 and 105 again,
    // and the clear of 104 is lost.
    store->SetString("ChallengeModeInfo", "104:1&105");
    UserDataManager& user = Load();
    EXPECT_EQ(store->GetString("ChallengeModeInfo.damaged"), "104:1&105");
    EXPECT_EQ(user.GetChallengeModeInfoList(), (std::vector<int>{104, 105}));
    EXPECT_EQ(store->GetString("ChallengeModeInfo"), "104:-1&105:-1&");
    EXPECT_EQ(user.ChallengeModeNo(), 3);
}

TEST_F(SaveTest, WithoutAStoreProgressLivesInMemory) {
    // With no store service there is nowhere to save, yet loading, adding gold and saving stars
    // must go on working for the run.
    storeService.reset();
    engine::log::Capture log;
    UserDataManager& user = Load();
    EXPECT_TRUE(log.Contains("no save store"));
    EXPECT_EQ(user.Sound(), 1);
    EXPECT_EQ(user.ChallengeRewardTypeNo(), 1);
    user.AddGold(5);
    user.SaveModeInfo(1, 1, 2);
    EXPECT_EQ(user.Gold(), 5);
    EXPECT_EQ(user.GetStageRate(1, 1), 3);
    EXPECT_TRUE(Keys().empty());
}

TEST_F(SaveTest, WithoutAValidKeySavedRecordsAreLeftAlone) {
    store->SetString("GameData", std::string(OLD_GAME_DATA_ENVELOPE));
    // Takes away the save key, so records can be neither opened nor sealed. They must stay as they
    // are: a default record written over them would lose the progress, and an intact one must not
    // be marked as damaged.
    settingsService.reset();
    NewRun();
    engine::log::Capture log;
    UserDataManager& user = Load();
    EXPECT_TRUE(log.Contains("save key"));
    EXPECT_EQ(user.PlayStage(), 0);
    user.AddGold(10);
    EXPECT_EQ(store->GetString("GameData"), OLD_GAME_DATA_ENVELOPE);
    EXPECT_FALSE(store->HasKey("GameData.damaged"));
    EXPECT_FALSE(store->HasKey("GameItemData"));
    EXPECT_TRUE(store->HasKey("UnLockMode_3")) << "the plain keys still work";
}

TEST_F(SaveTest, ProgressSurvivesAReopenOfTheStoreFile) {
    UserDataManager& user = Load();
    user.AddGold(250);
    user.AddCharacter(3);
    user.EquipItem(ItemType::Ch, 3);
    user.AddVisitor(2);
    user.SetRewardStep(4);
    user.SaveModeInfo(1, 1, 2);
    user.SaveModeInfo(1, 2, 0);
    user.AddModeAttempt(1, 2);
    user.SaveChallengeModeInfo(102, 1);
    user.SaveSound(Setting::Off);
    user.SaveVibration(Setting::Off);
    user.SaveDrillCount(5);
    user.SaveLastPlayMode(2);
    user.SaveModeGroupClear(1, 1);

    // The store is reopened before the new run, so what the second manager reads comes from the
    // file and not from the first store object.
    ReopenStore();
    NewRun();
    UserDataManager& again = Load();
    EXPECT_EQ(again.Gold(), 250);
    EXPECT_EQ(again.ChList(), std::vector<int>{3});
    EXPECT_EQ(again.EquipChId(), 3);
    EXPECT_EQ(again.VisitorList(), std::vector<int>{2});
    EXPECT_EQ(again.RewardCurrentStep(), 4);
    // Results are saved one below the stars they give: 2 reads as three stars, 0 as one.
    EXPECT_EQ(again.GetStageRate(1, 1), 3);
    EXPECT_EQ(again.GetStageRate(1, 2), 1);
    EXPECT_EQ(again.GetModeAttempt(1, 2), 1);
    EXPECT_TRUE(again.IsClearChallengeStage(102));
    EXPECT_EQ(again.ChallengeModeClearCount(), 1);
    EXPECT_EQ(again.Sound(), 0);
    EXPECT_EQ(again.Vibration(), 0);
    EXPECT_EQ(again.GetDrillCount(), 5);
    EXPECT_EQ(again.GetLastPlayMode(), 2);
    EXPECT_EQ(again.GetModeGroupClear(1, 1), 1);
    EXPECT_EQ(again.GetModeGroupClear(1, 2), 0);
}

// A second connection to the file sees only what has been committed.
TEST_F(SaveTest, TheNamedWritesAreFlushedAtOnceAndTheRestAtTheStoresTime) {
    UserDataManager& user = Load();
    // Commits the first-run keys, so that what the reader sees next depends on the saves below.
    store->Flush();
    user.SaveModeInfo(1, 1, 2);
    user.SaveSound(Setting::Off);
    user.AddGold(9);
    // Has to come after SaveSound, since the flush there would commit a vibration written before
    // it.
    user.SaveVibration(Setting::Off);
    {
        auto reader = engine::KeyValueStore::Open(StoreFile());
        ASSERT_TRUE(reader.ok());
        EXPECT_EQ((*reader)->GetString("ModeInfo_1"), "1:3&");
        // The default of -1 tells an absent key from a stored 0, here and for the vibration.
        EXPECT_EQ((*reader)->GetInt("Sound", -1), 0);
        EXPECT_EQ((*reader)->GetInt("Vibration", -1), -1) << "not flushed explicitly";
    }
    // The end of the frame commits what was still waiting, the vibration among it, and a newly
    // opened reader must see it.
    store->EndFrame();
    auto reader = engine::KeyValueStore::Open(StoreFile());
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ((*reader)->GetInt("Vibration", -1), 0);
    EXPECT_EQ((*reader)->GetString("GameData"), store->GetString("GameData"));
}

}  // namespace
