// Buying main and sub objects from the room's screen, and visitors joining
// for a rewarded ad.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "baseroom/BaseRoomFixture.h"
#include "platform/ui/Text.h"
#include "ui/UIErrorPopup.h"

namespace baseroomtest {
namespace {

// A popup that was never made and one without the "Gold" part both count as not shown. Checking
// the hierarchy also excludes a part that is on under a hidden popup.
bool GoldErrorShown(const UIManager& ui) {
    const UIErrorPopup* popup = ui.ErrorPopup();
    const engine::GameObject* gold = popup ? popup->gameObject().Find("Gold") : nullptr;
    return gold && gold->activeInHierarchy();
}

struct GoldBuy {
    int number;
    const char* price;  // as the button shows it
    bool affordable;
};

// Buying has two stages: the click takes the gold, saves the item and sends the camera off, and
// the slot is built when the camera gets there. The checks follow that order.
TEST_F(BaseRoomTest, AMainObjectForGoldIsPaidOnceAndBuiltWhenTheCameraArrives) {
    // With 1500 gold, 500 is affordable, 1,500 is too because the exact amount is enough, and
    // 3,000 is not.
    const GoldBuy cases[] = {{1, "500", true}, {4, "1,500", true}, {6, "3,000", false}};
    for (const GoldBuy& c : cases) {
        User().ResetBaseItemData();
        // Spends whatever is left from the save or the previous round, so every round starts with
        // exactly 1500.
        User().UseGold(User().Gold());
        User().AddGold(1500);
        Enter();
        Item_BaseMainObject* button = BuyButton(c.number);
        ASSERT_NE(button, nullptr) << "main " << c.number;
        ASSERT_TRUE(button->price);
        EXPECT_EQ(button->price->text, c.price);
        EXPECT_EQ(button->itemEnable->activeSelf(), c.affordable);
        EXPECT_EQ(button->itemDisable->activeSelf(), !c.affordable);
        EXPECT_EQ(button->Target(), &MainSlot(c.number));

        // An empty path clicks the object itself, not a child of it.
        Click(button->gameObject(), "");
        if (!c.affordable) {
            EXPECT_TRUE(GoldErrorShown(*ui)) << "main " << c.number;
            EXPECT_EQ(User().Gold(), 1500);
            EXPECT_TRUE(User().MainBaseItemList().empty());
            // Leaves the room open, which works because the unaffordable case is the last one. A
            // case added after it would start without the Exit below.
            continue;
        }
        // Taken straight after the click, before the item is built; the check a second later
        // compares against this amount.
        const int paid = 1500 - User().Gold();
        EXPECT_GT(paid, 0);
        EXPECT_EQ(User().MainBaseItemList(), std::vector<int>{c.number});
        EXPECT_EQ(BuyButton(c.number), nullptr) << "the bought object's button is gone";
        // Still scaffolding while the camera flies to the slot.
        EXPECT_EQ(Room().CameraTarget(), &MainSlot(c.number).gameObject());
        EXPECT_TRUE(MainSlot(c.number).UnderConstruction());
        EXPECT_EQ(MainSlot(c.number).Item(), nullptr);
        UntilCameraArrives();
        EXPECT_NE(MainSlot(c.number).Item(), nullptr);
        EXPECT_FALSE(MainSlot(c.number).UnderConstruction());
        // The building effect is switched on by the arrival, together with the finished item.
        EXPECT_TRUE(MainSlot(c.number).createEffect->activeSelf());
        Seconds(1.0);
        EXPECT_EQ(1500 - User().Gold(), paid) << "paid once";
        // The frame after Exit lets the screen switch finish before the next round enters.
        Manager().Exit();
        Frames(1);
    }
}

TEST_F(BaseRoomTest, AMainObjectForAnAdIsTheirsOnlyWhenTheAdPays) {
    // The bought bed stays in the room: the ads that do not pay come first.
    const std::pair<engine::AdBehaviour, bool> cases[] = {{engine::AdBehaviour::Skip, false},
                                                          {engine::AdBehaviour::Fill, true}};
    // Ads have to be running before the loop, as each round waits for one to load with the
    // behaviour it has just set.
    StartAds();
    for (const auto& [behaviour, pays] : cases) {
        // Clears the saved purchases only; what the room has already built is a separate matter,
        // hence the order of the cases.
        User().ResetBaseItemData();
        sdk.SetBehaviour(behaviour);
        Seconds(1.0);  // the next ad loads
        Enter();
        Item_BaseMainObject* button = BuyButton(3);  // the bed: an ad
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->buyAds->activeSelf());
        EXPECT_FALSE(button->buyGold->activeSelf());
        Click(button->gameObject(), "");
        Click(button->gameObject(), "");  // the second tap waits for the first ad
        Seconds(1.0);
        // Two taps, but one entry at most: a single ad grants a single item.
        EXPECT_EQ(User().MainBaseItemList().size(), pays ? 1u : 0u);
        if (!pays) {
            // The flag that blocks the second tap has to be cleared when an ad does not pay, or
            // the bed could not be asked for again in this visit.
            EXPECT_FALSE(button->IsBuyAdsClick()) << "a failed ad frees the button";
        }
        UntilCameraArrives();
        EXPECT_EQ(MainSlot(3).Item() != nullptr, pays);
        Manager().Exit();
        Frames(1);
    }
}

TEST_F(BaseRoomTest, ASubObjectBoughtMakesRoomForTheNextInTheRow) {
    User().AddGold(1000);
    // With 1 to 5 owned, the row of three offers the lowest unowned numbers, 6, 7 and 8.
    for (int number : {1, 2, 3, 4, 5}) User().AddSubBaseItem(number);
    Enter();
    EXPECT_EQ(SubCells(), (std::vector<int>{6, 7, 8}));
    // Amounts are compared with this reading, so the test does not depend on what the save held
    // before.
    const int gold = User().Gold();
    Click(Screen().item_baseSubObjects[0]->gameObject(), "");  // the radio, 800
    EXPECT_EQ(User().Gold(), gold - 800);
    // Item 6 leaves, 7 and 8 move up and 9 fills the free cell, all before the camera arrives.
    EXPECT_EQ(SubCells(), (std::vector<int>{7, 8, 9}));
    UntilCameraArrives();
    EXPECT_NE(SubSlot(6).Item(), nullptr);

    // Short of gold: the error, and nothing else.
    Click(Screen().item_baseSubObjects[0]->gameObject(), "");
    EXPECT_TRUE(GoldErrorShown(*ui));
    EXPECT_EQ(User().Gold(), gold - 800);
    EXPECT_EQ(SubCells(), (std::vector<int>{7, 8, 9}));
}

TEST_F(BaseRoomTest, AWonSubObjectIsBuiltInViewAfterTheRoomOpens) {
    // Two separate steps: the save records the ownership, and the manager is told which item was
    // just won so that the room can present it.
    User().AddSubBaseItem(4);
    Manager().GetSubItem(4);
    Enter(BaseRoomEntry::VisitorAfterClear);
    EXPECT_EQ(Room().VisitorCount(), 0) << "a won item comes without a visitor";
    // Reads back the pending number; 0 means the entry has used it up, so a later visit does not
    // present the item again.
    EXPECT_EQ(Manager().GetSubItem(), 0);
    // The camera sets off after this wait; the extra 0.05 seconds keep the check clear of the
    // boundary.
    Seconds(UIBaseRoom::SUB_ITEM_WAIT + 0.05);
    EXPECT_EQ(Room().CameraTarget(), &SubSlot(4).gameObject());
    UntilCameraArrives();
    EXPECT_TRUE(SubSlot(4).Item());
}

struct JoinCase {
    engine::AdBehaviour behaviour;
    bool joins;
};

class VisitorTest : public BaseRoomTest, public ::testing::WithParamInterface<JoinCase> {};

// The same steps run for each ad behaviour and split after the ad has ended: a paying ad brings
// gold, a saved visitor and a closed popup, any other leaves things as they were.
TEST_P(VisitorTest, AVisitorJoinsWithItsGoldOnlyWhenTheAdPays) {
    StartAds();
    sdk.SetBehaviour(GetParam().behaviour);
    // Gives the ad time to load with the behaviour set above before the invitation asks for it.
    Seconds(0.5);
    Enter(BaseRoomEntry::Visitor);
    engine::GameObject* visitor = Room().Visitor(1);
    ASSERT_NE(visitor, nullptr);
    auto* walker = visitor->GetComponent<BaseCharacter>();
    EXPECT_EQ(walker->CurState(), BaseCharacterState::None) << "it waits at the door";
    // The camera stays locked while the invitation is open and is released once the visitor has
    // joined.
    EXPECT_TRUE(Room().CameraLock());
    UIInviteCharacterPopup& popup = *Screen().uiInviteCharacterPopup;
    ASSERT_TRUE(popup.gameObject().activeInHierarchy());
    EXPECT_EQ(popup.rewardGold->text, "100");

    const int gold = User().Gold();
    Click(popup.gameObject(), "Panel/InviteButton");
    // The second tap comes while the first ad is still pending. Were it accepted as well, the
    // reward below would be 200 instead of 100.
    Click(popup.gameObject(), "Panel/InviteButton");
    Seconds(1.0);
    if (!GetParam().joins) {
        EXPECT_EQ(User().Gold(), gold);
        EXPECT_TRUE(User().VisitorList().empty());
        // Cleared after a failed ad so that the next tap is accepted; the popup stays open and the
        // visitor keeps waiting.
        EXPECT_FALSE(popup.IsAddVisitorGet()) << "it can be asked again";
        EXPECT_TRUE(popup.gameObject().activeInHierarchy());
        EXPECT_EQ(walker->CurState(), BaseCharacterState::None);
        return;
    }
    EXPECT_EQ(User().Gold(), gold + 100) << "paid once";
    EXPECT_EQ(User().VisitorList(), std::vector<int>{1});
    EXPECT_FALSE(popup.gameObject().activeInHierarchy());
    EXPECT_FALSE(Room().CameraLock());
    EXPECT_TRUE(Room().confettiParticle->activeInHierarchy());
    // Joined within the second: it idles out its two seconds, then walks.
    EXPECT_EQ(walker->CurState(), BaseCharacterState::Idle);
    EXPECT_EQ(walker->ReservedState(), BaseCharacterState::Walk);
    // Part of the idle time has already run during the second above, so a full JOIN_IDLE more is
    // enough to reach the walk.
    Seconds(BaseRoom::JOIN_IDLE);
    EXPECT_EQ(walker->CurState(), BaseCharacterState::Walk);
}

// The behaviour's numeric value is the index, so the names must follow the enum's order. A value
// past the end throws from at() instead of reading outside the array.
std::string JoinCaseName(const ::testing::TestParamInfo<JoinCase>& info) {
    const std::array<const char*, 4> names = {"Fill", "NoFill", "Fail", "Skip"};
    return names.at(static_cast<size_t>(info.param.behaviour));
}

INSTANTIATE_TEST_SUITE_P(Ads, VisitorTest,
                         ::testing::Values(JoinCase{engine::AdBehaviour::Fill, true},
                                           JoinCase{engine::AdBehaviour::Skip, false},
                                           JoinCase{engine::AdBehaviour::Fail, false}),
                         JoinCaseName);

// After a plain Visitor entry, closing the invitation closes the room as well. After
// VisitorAfterClear the visitor goes and the room stays open.
TEST_F(BaseRoomTest, SendingAVisitorAwayLeavesTheRoomOnlyOnTheWayToTheLobby) {
    const std::pair<BaseRoomEntry, bool> cases[] = {{BaseRoomEntry::Visitor, false},
                                                    {BaseRoomEntry::VisitorAfterClear, true}};
    for (const auto& [entry, staysOpen] : cases) {
        Enter(entry);
        // The id comes from the popup, as the two rounds need not bring the same visitor.
        const int id = Screen().uiInviteCharacterPopup->VisitorInfo().id;
        ASSERT_NE(Room().Visitor(id), nullptr);
        Click(Screen().uiInviteCharacterPopup->gameObject(), "Panel/Close");
        Frames(1);
        EXPECT_EQ(Room().Visitor(id), nullptr) << "the visitor left";
        EXPECT_EQ(Room().gameObject().activeInHierarchy(), staysOpen);
        // The camera's target zoom goes back to its initial value in both cases, whether or not
        // the room closes.
        EXPECT_EQ(Room().CameraTargetZoom(), Room().CameraInitZoom());
        // In the other case the popup's close button has already left the room.
        if (staysOpen) Manager().Exit();
        Frames(1);
    }
}

TEST_F(BaseRoomTest, TheInvitationsDescriptionTurnsOverFromOneVisitToTheNext) {
    std::vector<int> shown;
    // Four visits are one more than there are descriptions in the expected sequence, so the last
    // one shows the wrap back to 0.
    for (int visit = 0; visit < 4; ++visit) {
        Enter(BaseRoomEntry::VisitorAfterClear);
        const auto& panels = Screen().uiInviteCharacterPopup->descriptions;
        for (size_t i = 0; i < panels.size(); ++i) {
            // Every active panel is recorded, so two panels shown in one visit would make the list
            // longer than the expected four entries.
            if (panels[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        }
        Click(Screen().uiInviteCharacterPopup->gameObject(), "Panel/Close");
        // Close alone does not leave the room after this kind of entry, so the visit is ended
        // here.
        Manager().Exit();
        Frames(1);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
}

}  // namespace
}  // namespace baseroomtest
