// The rules that change progress, on a loaded first-run save.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/user/RecordJson.h"
#include "data/user/StageStars.h"
#include "data_user/SaveFixture.h"

namespace {

// These tests drive the loaded UserDataManager through the calls the game makes and check the
// outcome in up to three places: the getter, the plain value in the store, and the encrypted
// record read back through Stored(). The fixture prepares store, engine and tables first, then
// Load() binds `user` to the manager of that run. Comparing memory with the store shows that a
// change was saved and not just held. A test that calls NewRun() must go on with the reference
// from a new Load(), because `user` belongs to the run before it.
class ProgressRules : public savetest::SaveTest {
protected:
    // The base constructor has already opened the store and filled the tables when this runs, so
    // Load() can be called in the initializer.
    ProgressRules() : user(Load()) {}

    // The record as it is stored now.
    template <class Record>
    Record Stored() const {
        // Reads the store and not the manager, so a change that was left unsaved shows up as a
        // difference. If the text does not parse, the test is marked as failed and gets a default
        // record, which avoids dereferencing an error.
        auto record = RecordFromJson<Record>(OpenRecord(SaveRecord<Record>::KEY));
        EXPECT_TRUE(record.ok());
        return record ? *record : Record{};
    }

    UserDataManager& user;
};

// Each save competes with the best result so far. The steps are worth 1, 3, 2 and 0 stars in turn,
// so the last two must leave the 3 from the second step in place.
TEST_F(ProgressRules, StarsRiseButNeverFall) {
    struct Step {
        int missilesLeft;
        int stars;
    };
    // Missiles left: 0 gives one star, 1 two, 2 or more three; -1 (skipped) none.
    for (const Step step : {Step{0, 1}, Step{5, 3}, Step{1, 3}, Step{-1, 3}}) {
        user.SaveModeInfo(1, 5, step.missilesLeft);
        EXPECT_EQ(user.GetStageRate(1, 5), step.stars) << step.missilesLeft;
    }
    // Four saves of one stage leave a single stage:stars entry, not one for each attempt.
    EXPECT_EQ(store->GetString("ModeInfo_1"), "5:3&");
    user.SaveModeInfo(1, 2, 1);
    // Any negative count seems unusual here, but -7 ends up like a skip: the stage gets an entry
    // with 0 stars.
    user.SaveModeInfo(1, 9, -7);
    EXPECT_EQ(store->GetString("ModeInfo_1"), "5:3&2:2&9:0&");
    // The sum of the stored stars: 3 + 2 + 0.
    EXPECT_EQ(user.GetModeAllRate(1), 5);
    // Stage 9 is both the highest number and the latest entry, and its 0 stars do not keep it from
    // counting as cleared.
    EXPECT_EQ(user.GetModeLastClearStageNo(1), 9);
}

// A skip writes an entry with 0 stars. GetStageRate alone therefore cannot tell a skipped stage
// from an unplayed one; the last cleared stage can, as mode 2 reports 7 while mode 4, without
// entries, reports 0.
TEST_F(ProgressRules, ASkippedStageCountsAsClearedWithoutStars) {
    user.SaveModeInfo(2, 7, -1);
    EXPECT_EQ(user.GetModeLastClearStageNo(2), 7);
    EXPECT_EQ(user.GetModeAllRate(2), 0);
    EXPECT_EQ(user.GetStageRate(2, 7), 0);
    EXPECT_EQ(user.GetModeLastClearStageNo(4), 0);
    EXPECT_EQ(user.GetModeAllRate(4), 0);
}

// Outside mode 3 the rating is the launches left, and the stars are one more, capped at three:
// five left gives rating 5 and min(5 + 1, 3) = 3 stars. Mode 3 reports rating 2 whatever is left,
// even for a skip, which comes to three stars.
TEST(StageStars, OneMoreThanTheLaunchesLeftAtMostThreeAndAChallengeClearAlwaysThree) {
    struct Case {
        const char* name;
        int mode;
        int launchesLeft;
        int rating;  // what the result screen reports
        int stars;
    };
    const Case cases[] = {
        {"none left", 1, 0, 0, 1},
        {"one left", 2, 1, 1, 2},
        {"two left", 4, 2, 2, 3},
        {"five left", 1, 5, 5, 3},
        {"test mode", 0, 1, 1, 2},
        {"challenge, none left", 3, 0, 2, 3},
        {"challenge, three left", 3, 3, 2, 3},
        {"skipped", 1, stagestars::SKIPPED, stagestars::SKIPPED, 0},
        {"challenge, skipped", 3, stagestars::SKIPPED, 2, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stagestars::ClearRating(c.mode, c.launchesLeft), c.rating) << c.name;
        EXPECT_EQ(stagestars::ClearStars(c.mode, c.launchesLeft), c.stars) << c.name;
        // Ties the two paths together: stars worked out from the reported rating must equal those
        // worked out from the launches.
        EXPECT_EQ(stagestars::Stars(c.rating), c.stars) << c.name;
    }
}

// The first attempt creates the entry with 1 and later ones raise it in place, so stage 3 stays
// ahead of stage 1 in the text. A stage without an entry reads as 0.
TEST_F(ProgressRules, AttemptsCountUpPerStage) {
    user.AddModeAttempt(1, 3);
    user.AddModeAttempt(1, 3);
    user.AddModeAttempt(1, 1);
    EXPECT_EQ(user.GetModeAttempt(1, 3), 2);
    EXPECT_EQ(user.GetModeAttempt(1, 2), 0);
    EXPECT_EQ(store->GetString("ModeAttempt_1"), "3:2&1:1&");
    // Unlike stars, an attempt count can be set lower. Saving 0 keeps the entry and its place
    // instead of removing it.
    user.SaveModeAttempt(1, 3, 0);
    EXPECT_EQ(store->GetString("ModeAttempt_1"), "3:0&1:1&");
}

// Group 1 of mode 1 holds stages 1 to 4. Stages 1 and 2 have no result here, so the check looks at
// the last stage's stars and does not ask for the whole group.
TEST_F(ProgressRules, TheLastStageOfAGroupClearsIt) {
    user.SaveModeInfo(1, 4, 2);
    user.SaveModeInfo(1, 3, 2);
    EXPECT_TRUE(user.ClearCurrentGroup(1, 1, 4));
    EXPECT_FALSE(user.ClearCurrentGroup(1, 1, 3)) << "not the group's last stage";
    EXPECT_FALSE(user.ClearCurrentGroup(1, 2, 8)) << "the last stage without stars";
    EXPECT_FALSE(user.ClearCurrentGroup(2, 1, 4)) << "another mode";
    // ClearCurrentGroup only answers the question; the flag stays 0 until SaveModeGroupClear
    // writes it.
    EXPECT_EQ(user.GetModeGroupClear(1, 1), 0);
    user.SaveModeGroupClear(1, 1);
    EXPECT_EQ(user.GetModeGroupClear(1, 1), 1);
    EXPECT_EQ(store->GetInt("ModeGroupClear_1_1"), 1);
}

// The two lists are indexed by mode - 1, so mode 1 uses 10 and 20, and mode 2 uses 10 and 15.
// Below the first number the prompt is 0, exactly on it 1, past it 2, and from the second number
// on 3. Modes 0, 5 and -1 have no place in the four-entry lists and give 0.
TEST_F(ProgressRules, TheNextModeUnlockPromptFollowsTheLastClearedStage) {
    struct Case {
        int mode;
        int lastCleared;  // 0: nothing cleared
        int prompt;
    };
    // Mode 1 unlocks the next one at stage 10, free from stage 20; mode 2 at 10, free from 15.
    const Case cases[] = {
        {1, 10, 1}, {1, 9, 0},  {1, 11, 2}, {1, 19, 2}, {1, 20, 3}, {1, 25, 3},
        {1, 0, 0},  {2, 15, 3}, {2, 14, 2}, {0, 10, 0}, {5, 10, 0}, {-1, 10, 0},
    };
    for (const Case& c : cases) {
        // Without this, entries from an earlier case of the same mode would still count towards
        // the last cleared stage.
        user.ModeDataInfos.clear();
        if (c.lastCleared > 0) user.SaveModeInfo(c.mode, c.lastCleared, 2);
        EXPECT_EQ(user.CheckNextModeUnLock(c.mode, {10, 10, 5, 5}, {20, 15, 10, 10}), c.prompt)
            << "mode " << c.mode << ", L " << c.lastCleared;
    }
}

TEST_F(ProgressRules, ModesUnlockAndTheLastPlayedModeIsKept) {
    EXPECT_EQ(user.GetUnLockMode(2), 0);
    user.SaveUnLockMode(2);
    EXPECT_EQ(user.GetUnLockMode(2), 1);
    user.SaveLastPlayMode(4);
    EXPECT_EQ(user.GetLastPlayMode(), 4);
}

// UseDrillCount takes the current count from its caller and stores one less, with 0 as the floor:
// 3 becomes 2, while 1, 0 and -4 all become 0.
TEST_F(ProgressRules, DrillsNeverGoBelowZero) {
    struct Case {
        int current;
        int stored;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{3, 2}, Case{-4, 0}}) {
        user.UseDrillCount(c.current);
        EXPECT_EQ(user.GetDrillCount(), c.stored) << c.current;
        // The fallback -99 separates a stored 0 from a key that was not written.
        EXPECT_EQ(store->GetInt("DrillCount", -99), c.stored) << c.current;
    }
    user.SaveDrillCount(7);
    EXPECT_EQ(user.GetDrillCount(), 7);
}

// The table has visitors 1 to 3. GetCurrentVisitorId picks the next one after lastVisitorId that
// is not yet in visitorList, wraps round to the start when needed, and saves its pick as the new
// last one. Asking for the visitor therefore changes the state.
TEST_F(ProgressRules, VisitorsComeInTurnsAfterTheLastOne) {
    user.userBaseItemData.lastVisitorId = 2;
    EXPECT_TRUE(user.IsRemainVisitor());
    EXPECT_EQ(user.GetCurrentVisitorId(), 3);
    EXPECT_EQ(Stored<UserBaseItemData>().lastVisitorId, 3);
    user.AddVisitor(3);
    // The call above moved the last visitor on to 3; setting it back to 2 makes the search start
    // where only the visited 3 follows.
    user.userBaseItemData.lastVisitorId = 2;
    EXPECT_EQ(user.GetCurrentVisitorId(), 1) << "nobody after 2 is left, so back to the first";
    user.AddVisitor(1);
    EXPECT_EQ(user.GetCurrentVisitorId(), 2);
    user.AddVisitor(2);
    EXPECT_FALSE(user.IsRemainVisitor());
    EXPECT_EQ(user.GetCurrentVisitorId(), -1);
    // With nobody left the answer is -1, but the last real visitor is kept.
    EXPECT_EQ(user.userBaseItemData.lastVisitorId, 2);
    EXPECT_EQ(Stored<UserBaseItemData>().visitorList, (std::vector<int>{3, 1, 2}));
}

TEST_F(ProgressRules, BaseItemsAreAddedOnce) {
    user.AddMainBaseItem(2);
    user.AddMainBaseItem(2);
    user.AddSubBaseItem(4);
    EXPECT_EQ(user.MainBaseItemList(), std::vector<int>{2});
    EXPECT_EQ(Stored<UserBaseItemData>().subObjectList, std::vector<int>{4});
}

// The three items added are exactly those of reward rows 2 to 4. Row 1 is gold, which cannot be
// owned, so the search stops there regardless.
TEST_F(ProgressRules, AGoldRowFirstIsAlwaysTheNextReward) {
    user.AddCharacter(2);
    user.AddPunch(2);
    user.AddSubBaseItem(1);
    EXPECT_EQ(user.GetRewardIndex(), 1);
}

TEST_F(ProgressRules, TheNextRewardIsTheFirstItemNeitherOwnedNorHandedOut) {
    // Set before NewRun(), which parses this text into the new run's reward table. There is no
    // gold row, so the search can move past each item.
    rewardTable = "Index,ItemType,Id,GetStep\n2,2,2,3\n3,3,2,3\n4,4,1,3\n";
    NewRun();
    UserDataManager& fresh = Load();
    EXPECT_EQ(fresh.GetRewardIndex(), 2);
    fresh.AddCharacter(2);
    EXPECT_EQ(fresh.GetRewardIndex(), 3);
    fresh.AddMaxStep(ItemType::Punch, 2);
    EXPECT_EQ(fresh.GetRewardIndex(), 4);
    fresh.AddMaxStep(ItemType::BaseSub, 1);
    // 0 means that no row is left: the character is owned, the punch and the sub item are marked
    // as handed out.
    EXPECT_EQ(fresh.GetRewardIndex(), 0);
    fresh.ClearUnLockRewardIndex();
    EXPECT_EQ(fresh.GetRewardIndex(), 3)
        << "the handed-out marks are gone, the owned character stays";
}

// AddMaxStep sets two marks for an item, one for waiting on the gauge and one for handed out. A
// repeated win is listed once, and RemoveMaxStep takes both marks away.
TEST_F(ProgressRules, TheGaugeRemembersWonItemsUntilTaken) {
    user.AddMaxStep(ItemType::Ch, 2);
    user.AddMaxStep(ItemType::Ch, 2);
    user.AddMaxStep(ItemType::BaseSub, 6);
    user.AddMaxStep(ItemType::Gold, 9);
    EXPECT_TRUE(user.IsMaxStepCh(2));
    EXPECT_TRUE(user.IsUnLockRewardCh(2));
    EXPECT_TRUE(user.IsRewardBaseSubItem(6));
    EXPECT_EQ(Stored<UserRewardStepData>().chMaxStepList, std::vector<int>{2});
    user.RemoveMaxStep(ItemType::Ch, 2);
    EXPECT_FALSE(user.IsMaxStepCh(2));
    EXPECT_FALSE(user.IsUnLockRewardCh(2));
    user.SetRewardStep(6);
    EXPECT_EQ(Stored<UserRewardStepData>().currentStep, 6);
    user.RemoveRewardStep();
    EXPECT_EQ(user.RewardCurrentStep(), 0);
}

TEST_F(ProgressRules, ItemsAreOwnedOnceEquippedAndMarkedNew) {
    user.AddCharacter(3);
    user.AddCharacter(3);
    user.AddPunch(2);
    EXPECT_TRUE(user.IsHaveCh(3));
    // Punch 1 is the default equipped one, yet it is not counted as owned.
    EXPECT_FALSE(user.IsHavePunch(1));
    user.EquipItem(ItemType::Punch, 2);
    // Gold is not something to equip, so both equipped ids must come through unchanged.
    user.EquipItem(ItemType::Gold, 9);
    EXPECT_EQ(Stored<UserItemData>().equipPunchId, 2);
    EXPECT_EQ(Stored<UserItemData>().equipChId, 1);
    EXPECT_EQ(Stored<UserItemData>().chList, std::vector<int>{3});

    user.SaveInvenNoti(ItemType::Ch, 3);
    user.SaveInvenNoti(ItemType::Ch, 2);
    user.SaveInvenNoti(ItemType::Ch, 3);
    user.SaveInvenNoti(ItemType::BaseSub, 3);
    user.SaveInvenNoti(ItemType::Punch, 2);
    EXPECT_EQ(Stored<UserItemData>().chNotiList, (std::vector<int>{3, 2}));
    user.RemoveInvenNoti(ItemType::Ch, 3);
    EXPECT_EQ(user.ChNotiList(), std::vector<int>{2});
    user.SaveInvenNoti(ItemType::Ch, 1);
    // Id 0 clears the whole character list, here 2 and 1, and leaves the punch marks alone.
    user.RemoveInvenNoti(ItemType::Ch, 0);
    EXPECT_TRUE(Stored<UserItemData>().chNotiList.empty());
    EXPECT_EQ(user.PunchNotiList(), std::vector<int>{2});
}

// The subscriber reads the stored record during the event, so an event sent before the save would
// deliver the previous amount. The running totals are 100, 105 and 75.
TEST_F(ProgressRules, EveryGoldChangeIsToldAfterItIsSaved) {
    std::vector<int> savedGold;
    const int id =
        user.events.goldChanged.Subscribe([&] { savedGold.push_back(Stored<UserData>().gold); });
    user.AddGold(100);
    user.AddGoldDrop(5);
    user.UseGold(30);
    EXPECT_EQ(savedGold, (std::vector<int>{100, 105, 75}));
    user.UseGold(200);
    EXPECT_EQ(user.Gold(), -125) << "the screens check the price first";
    user.events.goldChanged.Unsubscribe(id);
    user.AddGold(1);
    // Three reports from above plus the one for spending 200; the gold added after unsubscribing
    // is not reported.
    EXPECT_EQ(savedGold.size(), 4u);
}

TEST_F(ProgressRules, PurchaseFlagsAreSavedAndTellTheAdsService) {
    int reports = 0;
    user.events.noAdsChanged.Subscribe([&] {
        ++reports;
        EXPECT_EQ(Stored<UserData>().buyRemoveAds, user.BuyRemoveAds());
        EXPECT_EQ(Stored<UserData>().buyAllBundle, user.BuyAllBundle());
    });
    user.SetBuyRemoveAds(1);
    user.SetBuyAllBundle(1);
    EXPECT_EQ(reports, 2);
}

// The bundle appends what is missing in table order, so the owned character 3 stays first and is
// not doubled. It also removes the gauge marks of the items it grants.
TEST_F(ProgressRules, TheBundleGrantsEveryItemAndTheRandomChallengeSet) {
    user.AddMaxStep(ItemType::Ch, 2);
    user.AddMaxStep(ItemType::Punch, 2);
    user.AddCharacter(3);
    int challengeReports = 0;
    user.events.challengeChanged.Subscribe([&] { ++challengeReports; });
    user.SetAllBundleProduct(ChallengeRedraw::Always);
    EXPECT_EQ(user.ChList(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(user.PunchList(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(user.IsMaxStepCh(2));
    EXPECT_FALSE(user.IsUnLockRewardPunch(2));
    EXPECT_EQ(Stored<UserItemData>().chList, user.ChList());
    EXPECT_EQ(user.ChallengeRewardTypeNo(), 3);
    EXPECT_EQ(user.ChallengeModeNo(), 1);
    EXPECT_EQ(user.GetChallengeModeInfoList().size(), 5u);
    // The whole challenge set is announced once, not once for each stage.
    EXPECT_EQ(challengeReports, 1);
}

TEST_F(ProgressRules, SettingsAreSaved) {
    user.SaveSound(Setting::Off);
    user.SaveVibration(Setting::On);
    user.SaveRate(2);
    EXPECT_EQ(user.Sound(), 0);
    // The fallback -1 proves that Off was really written, since a missing key would not read as 0.
    EXPECT_EQ(store->GetInt("Sound", -1), 0);
    EXPECT_EQ(store->GetInt("Vibration", -1), 1);
    EXPECT_EQ(user.Rate(), 2);
    EXPECT_EQ(store->GetInt("Rate"), 2);
}

TEST_F(ProgressRules, ResetsClearWhatTheyNameAndKeepTheRest) {
    user.AddCharacter(2);
    user.EquipItem(ItemType::Ch, 2);
    user.SaveInvenNoti(ItemType::Ch, 2);
    user.AddMaxStep(ItemType::Ch, 3);
    user.SetRewardStep(5);
    user.AddVisitor(1);
    user.GetCurrentVisitorId();
    user.AddGold(40);
    user.userData.playStage = 6;

    // Puts equipment, ownership, gauge progress and the base record back to their defaults, but
    // leaves new marks and handed-out marks as they are.
    user.ResetData();
    const auto items = Stored<UserItemData>();
    EXPECT_EQ(items.equipChId, 1);
    EXPECT_TRUE(items.chList.empty());
    EXPECT_EQ(items.chNotiList, std::vector<int>{2}) << "the new marks stay";
    const auto gauge = Stored<UserRewardStepData>();
    EXPECT_EQ(gauge.currentStep, 0);
    EXPECT_TRUE(gauge.chMaxStepList.empty());
    EXPECT_EQ(gauge.chUnLockRewardList, std::vector<int>{3}) << "handed-out items stay";
    // Comparing the JSON text covers each member of the record at once, including the visitor list
    // filled above.
    EXPECT_EQ(RecordToJson(Stored<UserBaseItemData>()), RecordToJson(UserBaseItemData{}));

    user.ResetStageData();
    EXPECT_EQ(Stored<UserData>().playStage, 0);
    EXPECT_EQ(Stored<UserData>().gold, 40);
    user.ResetGoldData();
    EXPECT_EQ(Stored<UserData>().gold, 0);
}

// The reset touches the store and leaves the loaded values in memory, so the old gold and stars
// stay readable until a restart loads from the empty store.
TEST_F(ProgressRules, ResetAllDataEmptiesTheStoreButNotTheRun) {
    user.AddGold(40);
    user.SaveModeInfo(1, 1, 2);
    user.ResetAllData();
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(user.Gold(), 40);
    EXPECT_EQ(user.GetStageRate(1, 1), 3);
    NewRun();
    UserDataManager& restarted = Load();
    EXPECT_EQ(restarted.Gold(), 0);
    EXPECT_EQ(restarted.GetStageRate(1, 1), 0);
}

}  // namespace
