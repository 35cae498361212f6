// The clear-reward track through successive clears of the shipped play
// screen: the saved step, the panel with its lamps and covered picture, and
// what claiming, declining and a later purchase leave in the saved progress.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "baseroom/BaseRoomManager.h"
#include "platform/ui/Image.h"
#include "ui/play/UIClearRewardInfo.h"

namespace playscreentest {
namespace {

// A character on the track, a punch, a base-room item, then a character
// bought before the track reaches it.
constexpr const char* CLEAR_REWARD_ROWS =
    "Index,ItemType,Id,GetStep\n1,2,4,3\n2,3,3,3\n3,4,1,4\n4,2,5,4\n";
constexpr const char* CLEAR_REWARD_CHARACTERS =
    "Id,Name,Image,GetType,PriceType,Price\n"
    "1,Player_01,Ch_01,1,0,0\n4,Player_04,Ch_04,2,1,3000\n5,Player_05,Ch_05,3,1,5000\n";
constexpr const char* CLEAR_REWARD_PUNCHES =
    "Id,Name,PunchName,Image,GetType,PriceType,Price\n"
    "1,Punch_01,Punch_01,Punch_01,1,0,0\n3,Punch_03,Punch_03,Punch_03,2,1,2000\n";
constexpr const char* CLEAR_REWARD_ROOM_ITEMS =
    "BaseItemType,Index,Name,Image,PriceType,Price\n2,1,Lamp,Sub_01,1,200\n";
constexpr int TRACK_LENGTH = 4;

constexpr const char* PANEL = "ClearRewardInfo";

class ClearRewardTest : public PlayScreenTest {
protected:
    ClearRewardTest() {
        TableManager& tables = *TableManager::instance();
        tables.FillRewardTable(CSVReader::ParseRows(CLEAR_REWARD_ROWS));
        tables.FillChTable(CSVReader::ParseRows(CLEAR_REWARD_CHARACTERS));
        tables.FillPunchTable(CSVReader::ParseRows(CLEAR_REWARD_PUNCHES));
        tables.FillBaseItemTable(CSVReader::ParseRows(CLEAR_REWARD_ROOM_ITEMS));
        Stages().showStepClearRewardPopup_A = TRACK_LENGTH;
        Stages().showStepClearRewardPopup_B = TRACK_LENGTH;
        // Position 2 of eliminate: no unlock, group or shop link holds the chain.
        At(1, 2);
    }

    UIClearRewardInfo& Panel() const { return *Widget(PANEL).GetComponent<UIClearRewardInfo>(); }
    // One clear: true when it shows the reward panel, false when the chain
    // goes straight on to the offer.
    bool Clear() {
        play->Init();
        play->StageResult(true, 1);
        const double at = Until([this] { return Shown(PANEL) || Shown(OLD_OFFER); }, 3.0);
        EXPECT_GE(at, 0.0) << "the chain neither showed the panel nor reached the offer";
        return Shown(PANEL);
    }
    // The chain went on past the panel.
    bool ChainWentOn() {
        return Until([this] { return Shown(OLD_OFFER); }, 2.0) >= 0.0 && !Shown(PANEL);
    }
    // Clears the stage past the one that opens the base room (past the one
    // that offers the next mode, too, so no unlock popup holds the chain).
    static void OpenTheRoom() {
        User().SaveModeInfo(1, BaseRoomManager::instance()->unlockLv + 1, 2);
    }
    // The times the base room was entered after a clear.
    int RoomEntries() const {
        const auto messages = capture.Messages();
        return static_cast<int>(
            std::count(messages.begin(), messages.end(), std::string("BaseRoomManager: Enter 2")));
    }
    int LitLamps() const {
        int lit = 0;
        for (const auto& lamp : Panel().m_Steps) lit += lamp && lamp->activeSelf() ? 1 : 0;
        return lit;
    }
};

// What one clear of the sequence does and leaves.
enum class Answer { None, Decline, Claim, ClaimWithoutReward };
struct TrackCase {
    const char* name;
    Answer answer;      // to the panel, when it shows
    bool panel;         // the panel shows on this clear
    int savedStep;      // the saved step after the clear
    ItemType itemType;  // the reward shown, when the panel shows
    int id;
};

TEST_F(ClearRewardTest, TheTrackRunsToItsLengthAndLeavesTheRewardObtainable) {
    StartAds();
    const TrackCase cases[] = {
        {"clear 1", Answer::None, false, 1, ItemType::None, 0},
        {"clear 2", Answer::None, false, 2, ItemType::None, 0},
        {"clear 3", Answer::None, false, 3, ItemType::None, 0},
        {"clear 4 reaches the character, declined", Answer::Decline, true, 0, ItemType::Ch, 4},
        {"clear 5", Answer::None, false, 1, ItemType::None, 0},
        {"clear 6", Answer::None, false, 2, ItemType::None, 0},
        {"clear 7", Answer::None, false, 3, ItemType::None, 0},
        {"clear 8 reaches the punch, the ad does not pay", Answer::ClaimWithoutReward, true, 0,
         ItemType::Punch, 3},
    };
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Clear(), c.panel);
        EXPECT_EQ(User().RewardCurrentStep(), c.savedStep);
        if (!c.panel) continue;
        EXPECT_EQ(Panel().RewardInfo().itemType, c.itemType);
        EXPECT_EQ(Panel().RewardInfo().id, c.id);
        EXPECT_EQ(LitLamps(), TRACK_LENGTH) << "the lamps up to the step reached";
        if (c.answer == Answer::Decline) {
            Press(std::string(PANEL) + "/Panel/NoThanks");
        } else {
            sdk.SetBehaviour(engine::AdBehaviour::NoFill);
            Press(std::string(PANEL) + "/Panel/Claim");
            sdk.SetBehaviour(engine::AdBehaviour::Fill);
        }
        EXPECT_TRUE(ChainWentOn());
    }
    // Both rewards were reached but neither taken: each is for sale in the
    // collection, marked new there, and owned by no one.
    EXPECT_TRUE(User().IsMaxStepCh(4));
    EXPECT_TRUE(User().IsMaxStepPunch(3));
    EXPECT_FALSE(User().IsHaveCh(4));
    EXPECT_FALSE(User().IsHavePunch(3));
    EXPECT_EQ(User().ChNotiList(), std::vector<int>{4});
    EXPECT_EQ(User().PunchNotiList(), std::vector<int>{3});

    // The inventory sells the declined character later: the track forgets it.
    const int gold = 3000;
    User().AddGold(gold);
    User().UseGold(gold);
    User().AddCharacter(4);
    User().RemoveMaxStep(ItemType::Ch, 4);
    User().EquipItem(ItemType::Ch, 4);
    EXPECT_FALSE(User().IsMaxStepCh(4));
    EXPECT_EQ(User().EquipChId(), 4);

    // The base-room item is next, but the room is locked: the clears leave the step alone.
    ASSERT_FALSE(BaseRoomManager::instance()->Unlock());
    EXPECT_FALSE(Clear());
    EXPECT_EQ(User().RewardCurrentStep(), 0);
    // Once the room is open the track runs on toward it.
    OpenTheRoom();
    ASSERT_TRUE(BaseRoomManager::instance()->Unlock());
    EXPECT_FALSE(Clear());
    EXPECT_EQ(User().RewardCurrentStep(), 1);
}

TEST_F(ClearRewardTest, ThePictureIsCoveredUntilTheRevealShowsTheReward) {
    User().SetRewardStep(TRACK_LENGTH - 1);
    ASSERT_TRUE(Clear());
    const UIClearRewardInfo& panel = Panel();
    EXPECT_TRUE(panel.m_Ch->activeSelf());
    EXPECT_FALSE(panel.m_Punch->activeSelf());
    EXPECT_TRUE(panel.image_ChBg->gameObject().activeSelf()) << "covered";
    EXPECT_EQ(panel.image_Ch->sprite.path, "Image/Icon/Ch_01") << "a stand-in under the cover";
    for (int i = 0; i < TRACK_LENGTH; ++i) {
        EXPECT_TRUE(panel.m_Steps[i]->activeSelf()) << i;
    }
    Seconds(3.0);  // the reveal clip runs to its end event
    EXPECT_FALSE(panel.image_ChBg->gameObject().activeSelf()) << "revealed";
    EXPECT_EQ(panel.image_Ch->sprite.path, "Image/Icon/Ch_04");
    EXPECT_TRUE(Shown(PANEL)) << "the panel waits for the player";
    EXPECT_FALSE(Shown(OLD_OFFER));
}

TEST_F(ClearRewardTest, AClaimedRewardIsOwnedAndEquipped) {
    struct Case {
        const char* name;
        int rewardIndex;  // rows before it are owned already
        bool chainGoesOn;
        bool enteredRoom;
        AnalyticsReward description;
    };
    const Case cases[] = {
        {"a character", 1, true, false, AnalyticsReward::Item("character_4", "character", 1)},
        {"a punch", 2, true, false, AnalyticsReward::Item("punch_3", "punch", 1)},
        {"a room item leaves for the room", 3, false, true,
         AnalyticsReward::Item("base_sub_item_1", "base_item", 1)},
    };
    StartAds();
    OpenTheRoom();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User().ResetItemData();
        User().ResetBaseItemData();
        User().ResetRewardData();
        User().ClearUnLockRewardIndex();
        User().RemoveInvenNoti(ItemType::Ch, 0);
        User().RemoveInvenNoti(ItemType::Punch, 0);
        if (c.rewardIndex > 1) User().AddCharacter(4);
        if (c.rewardIndex > 2) User().AddPunch(3);
        User().SetRewardStep(TRACK_LENGTH - 1);
        const int entriesBefore = RoomEntries();
        ASSERT_TRUE(Clear());
        const TableRewardInfo reward = Panel().RewardInfo();
        Press(std::string(PANEL) + "/Panel/Claim");
        EXPECT_EQ(AdsManager::LastRewardedPlacement(), "RvClearRewardGet");
        ASSERT_TRUE(AdsManager::LastRewardedReward());
        EXPECT_EQ(*AdsManager::LastRewardedReward(), c.description);
        Seconds(1.0);
        EXPECT_FALSE(Shown(PANEL));
        EXPECT_EQ(Until([this] { return Shown(OLD_OFFER); }, 1.0) >= 0.0, c.chainGoesOn);
        EXPECT_EQ(RoomEntries() - entriesBefore, c.enteredRoom ? 1 : 0);
        switch (reward.itemType) {
            case ItemType::Ch:
                EXPECT_TRUE(User().IsHaveCh(4));
                EXPECT_EQ(User().EquipChId(), 4);
                EXPECT_FALSE(User().IsMaxStepCh(4));
                EXPECT_TRUE(User().ChNotiList().empty()) << "a claimed character is no news";
                break;
            case ItemType::Punch:
                EXPECT_TRUE(User().IsHavePunch(3));
                EXPECT_EQ(User().EquipPunchId(), 3);
                EXPECT_FALSE(User().IsMaxStepPunch(3));
                EXPECT_EQ(User().PunchNotiList(), std::vector<int>{3});
                break;
            default:
                EXPECT_EQ(reward.itemType, ItemType::BaseSub);
                EXPECT_EQ(User().SubBaseItemList(), std::vector<int>{1});
                break;
        }
    }
}

TEST_F(ClearRewardTest, WithEveryRewardTakenTheTrackStandsStill) {
    for (const int id : {4, 5}) User().AddCharacter(id);
    User().AddPunch(3);
    User().AddSubBaseItem(1);
    User().SetRewardStep(2);
    EXPECT_FALSE(Clear());
    EXPECT_EQ(User().RewardCurrentStep(), 2);
}

}  // namespace
}  // namespace playscreentest
