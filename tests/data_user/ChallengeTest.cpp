// The challenge mode's sets and prize tiers.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data_user/SaveFixture.h"

namespace {

// Starts from a first-run save: tier 1 with stages 101, 102 and 103 of mode 3, none cleared.
class Challenge : public savetest::SaveTest {
protected:
    Challenge() : user(Load()) {
        // Subscribed after Load, so it counts what is reported during the test. The tests expect
        // one report for each claim and none for a saved clear.
        user.events.challengeChanged.Subscribe([this] { ++reports; });
    }

    void ClearWholeSet() {
        for (const int stage : user.GetChallengeModeInfoList())
            user.SaveChallengeModeInfo(stage, 1);
    }

    // A random set: five distinct stage indexes of mode 1 (1 to 8), none cleared.
    void ExpectRandomSet(const std::string& when) {
        const std::vector<int> stages = user.GetChallengeModeInfoList();
        EXPECT_EQ(stages.size(), 5u) << when;
        EXPECT_EQ(std::set<int>(stages.begin(), stages.end()).size(), stages.size()) << when;
        for (const int stage : stages)
            EXPECT_TRUE(stage >= 1 && stage <= 8) << when << ": " << stage;
        EXPECT_EQ(user.ChallengeModeClearCount(), 0) << when;
        // Random sets are played in mode 1; the two fixed groups belong to mode 3.
        EXPECT_EQ(user.ChallengeModeNo(), 1) << when;
        EXPECT_EQ(store->GetInt("ChallengeModeNo"), 1) << when;
    }

    UserDataManager& user;
    int reports = 0;
};

TEST_F(Challenge, ClearsAreCountedPerStageOfTheSet) {
    user.SaveChallengeModeInfo(102, 1);
    EXPECT_TRUE(user.IsClearChallengeStage(102));
    EXPECT_FALSE(user.IsClearChallengeStage(101));
    EXPECT_FALSE(user.IsClearChallengeStage(999));
    EXPECT_EQ(user.ChallengeModeClearCount(), 1);
    // Each entry is stage:state with a closing &, where 1 is cleared and -1 is not.
    EXPECT_EQ(store->GetString("ChallengeModeInfo"), "101:-1&102:1&103:-1&");
}

TEST_F(Challenge, TheTiersGoFromGroupOneToGroupTwoToRandomSets) {
    ClearWholeSet();
    // The argument is the tier whose prize is claimed, and the claim moves the tier on by one, up
    // to 3. Claiming 1 swaps stages 101 to 103 for 104 and 105; claiming 2 brings the first random
    // set.
    user.SaveChallengGetRewad(1, ChallengeRedraw::WhenCleared);
    EXPECT_EQ(user.ChallengeRewardTypeNo(), 2);
    EXPECT_EQ(user.GetChallengeModeInfoList(), (std::vector<int>{104, 105}));
    EXPECT_EQ(store->GetString("ChallengeModeInfo"), "104:-1&105:-1&");
    EXPECT_EQ(user.ChallengeModeNo(), 3);
    EXPECT_EQ(user.ChallengeRewardClaimCount(), 1);

    ClearWholeSet();
    user.SaveChallengGetRewad(2, ChallengeRedraw::WhenCleared);
    EXPECT_EQ(user.ChallengeRewardTypeNo(), 3);
    ExpectRandomSet("after the second claim");

    // The last tier stays the last: three prizes in the scene.
    ClearWholeSet();
    user.SaveChallengGetRewad(3, ChallengeRedraw::WhenCleared);
    EXPECT_EQ(user.ChallengeRewardTypeNo(), 3);
    ExpectRandomSet("after the third claim");
    EXPECT_EQ(store->GetInt("ChallengeRewardTypeNo"), 3);
    EXPECT_EQ(store->GetInt("ChallengeRewardClaimCount"), 3);
    EXPECT_EQ(reports, 3);
}

TEST_F(Challenge, AClaimWithUnclearedStagesKeepsTheSetUnlessRedrawn) {
    // Always draws a new set although stages 101 to 103 are still uncleared.
    user.SaveChallengGetRewad(2, ChallengeRedraw::Always);
    ExpectRandomSet("a refresh draws at once");
    const std::vector<int> stages = user.GetChallengeModeInfoList();
    for (std::size_t i = 0; i < 3; ++i) user.SaveChallengeModeInfo(stages[i], 1);
    const std::string stored = store->GetString("ChallengeModeInfo");

    // With three of five stages cleared, WhenCleared leaves the set, its clears and the stored
    // text alone, yet the claim is still counted and reported.
    user.SaveChallengGetRewad(3, ChallengeRedraw::WhenCleared);
    EXPECT_EQ(user.GetChallengeModeInfoList(), stages);
    EXPECT_EQ(user.ChallengeModeClearCount(), 3);
    EXPECT_EQ(store->GetString("ChallengeModeInfo"), stored);
    EXPECT_EQ(user.ChallengeRewardClaimCount(), 2);
    EXPECT_EQ(reports, 2);
}

TEST_F(Challenge, TheRandomSetReplaysFromTheRunSeed) {
    runEngine->scene().random().Seed(99);
    user.SaveChallengGetRewad(2, ChallengeRedraw::Always);
    const std::vector<int> first = user.GetChallengeModeInfoList();
    // Drawing moves the generator on, so the seed is set again before the second draw.
    runEngine->scene().random().Seed(99);
    user.SaveChallengGetRewad(2, ChallengeRedraw::Always);
    EXPECT_EQ(user.GetChallengeModeInfoList(), first);
}

TEST_F(Challenge, AModeWithFewerThanFiveStagesGivesThemAll) {
    // Mode 1 has just stages 7 and 9 here, and the mode 3 row must not be drawn to fill the set up
    // to five. The table is swapped before the new run so that the fresh manager draws from it.
    stageTable = "Mode,Group,Index,TypeA,TypeB,Bg\n1,1,7,1,1,Bg\n1,1,9,2,2,Bg\n3,1,1,1,1,Bg\n";
    NewRun();
    UserDataManager& fresh = Load();
    fresh.SaveChallengGetRewad(2, ChallengeRedraw::Always);
    std::vector<int> stages = fresh.GetChallengeModeInfoList();
    // The draw order is random, so the stages are sorted before the comparison.
    std::sort(stages.begin(), stages.end());
    EXPECT_EQ(stages, (std::vector<int>{7, 9}));
}

TEST_F(Challenge, TheModeOpensAtTheSceneStage) {
    // Opens once mode 1 has stage 5 cleared.
    user.SaveModeInfo(1, 4, 2);
    EXPECT_FALSE(user.CheckChallengeModeUnLock());
    // Stage 5 counts as cleared even when saved with -1, while the better result on stage 4 did
    // not open the mode.
    user.SaveModeInfo(1, 5, -1);
    EXPECT_TRUE(user.CheckChallengeModeUnLock());
}

TEST_F(Challenge, ClaimsPersistAcrossARestart) {
    ClearWholeSet();
    user.SaveChallengGetRewad(1, ChallengeRedraw::WhenCleared);
    user.SaveChallengeModeInfo(105, 1);
    NewRun();
    // The checks read this manager alone, so the answers come from the store and not from the
    // first manager's memory.
    UserDataManager& again = Load();
    EXPECT_EQ(again.ChallengeRewardTypeNo(), 2);
    EXPECT_EQ(again.ChallengeRewardClaimCount(), 1);
    EXPECT_EQ(again.GetChallengeModeInfoList(), (std::vector<int>{104, 105}));
    EXPECT_TRUE(again.IsClearChallengeStage(105));
}

}  // namespace
