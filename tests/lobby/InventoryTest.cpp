// The inventory's cells from the saved records, and what equipping and
// both ways of buying change.

#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "game/LayoutShow.h"
#include "platform/ui/Text.h"
#include "ui/inventory/InventoryCell.h"
#include "ui/inventory/InventoryCellState.h"
#include "ui/inventory/UIInventoryPopup.h"

namespace lobbytest {
namespace {

using Frame = CellFrame;
using Price = PriceType;

// CellStateOf works from a table row and a save record alone, so no lobby is built here. A failing
// case is named and the rest still run.
TEST(InventoryCellState, EveryStateFromTheRecords) {
    // The rows carry the id, GetType, PriceType and Price of the fixture's CHARACTERS table, so
    // each matches the cell of the same id in the popup tests below.
    const InventoryRow free{1, 1, Price::None, 0};
    const InventoryRow sale{2, 3, Price::Gold, 1500};
    const InventoryRow adSale{3, 3, Price::Ads, 0};
    const InventoryRow reward{4, 2, Price::Gold, 3000};
    const InventoryRow bundle{5, 4, Price::None, 0};
    struct Case {
        const char* name;
        InventoryRow row;
        InventoryRecord record;   // owned, equipped, reward reached, new, gold
        InventoryCellState cell;  // picture, frame, price, affordable, badge
    };
    // An owned item drops its price, and a free one counts as obtained with owned left false. The
    // price check is inclusive: 1500 gold pays 1500, 1499 does not. A reward hides picture and
    // price until it is reached, so 9999 gold changes nothing there; once owned, it shows even
    // with reached false.
    const Case cases[] = {
        {"free and equipped",
         free,
         {false, true, false, false, 0},
         {true, Frame::Select, Price::None, false, false}},
        {"free, not equipped",
         free,
         {false, false, false, false, 0},
         {true, Frame::Available, Price::None, false, false}},
        {"bought, not equipped",
         sale,
         {true, false, false, false, 0},
         {true, Frame::Available, Price::None, false, false}},
        {"for gold it can pay",
         sale,
         {false, false, false, false, 1500},
         {true, Frame::Unavailable, Price::Gold, true, false}},
        {"for gold it cannot pay",
         sale,
         {false, false, false, false, 1499},
         {true, Frame::Unavailable, Price::Gold, false, false}},
        {"for an ad",
         adSale,
         {false, false, false, false, 0},
         {true, Frame::Unavailable, Price::Ads, false, false}},
        {"a reward not reached: silhouette",
         reward,
         {false, false, false, false, 9999},
         {false, Frame::Unavailable, Price::None, false, false}},
        {"a reached reward, new",
         reward,
         {false, false, true, true, 9999},
         {true, Frame::Unavailable, Price::Gold, true, true}},
        {"a reached reward seen before",
         reward,
         {false, false, true, false, 0},
         {true, Frame::Unavailable, Price::Gold, false, false}},
        {"a claimed reward, equipped",
         reward,
         {true, true, false, false, 0},
         {true, Frame::Select, Price::None, false, false}},
        {"locked to the bundle",
         bundle,
         {false, false, false, false, 0},
         {false, Frame::Unavailable, Price::None, false, false}},
        {"granted by the bundle",
         bundle,
         {true, false, false, false, 0},
         {true, Frame::Available, Price::None, false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(CellStateOf(c.row, c.record), c.cell) << c.name;
}

// The base constructor fills the character table and shows the lobby first, so the tab opened here
// builds its cells from those five rows.
class InventoryTest : public LobbyTest {
protected:
    InventoryTest() {
        Lobby().InventoryCh_OnClick();
        Frames(1);
    }
    // Searches again on each call, so the tests keep no reference across a tap or a reopened tab.
    // An unknown id fails the test and yields the first cell, just to have something to return;
    // that needs a list that is not empty.
    InventoryCell& Cell(int id) const {
        for (const auto& cell : Lobby().UiInventoryPopup()->Cells()) {
            if (cell && cell->Id() == id) return *cell;
        }
        ADD_FAILURE() << "no cell " << id;
        return *Lobby().UiInventoryPopup()->Cells().front();
    }
    // Gives an exact balance whatever was left before: with 5000 held and 1499 asked, all 5000 are
    // spent, then 1499 added.
    void SetGold(int gold) {
        User().UseGold(User().Gold());
        User().AddGold(gold);
    }
};

TEST_F(InventoryTest, OneCellPerRowAndTheCharacterTabSelected) {
    ASSERT_EQ(Lobby().UiInventoryPopup()->Cells().size(), 5u);
    EXPECT_TRUE(LobbyShown("InventoryPopup"));
    EXPECT_FALSE(LobbyShown("ModeList"));
    EXPECT_TRUE(LobbyShown("TabBar/Tabs/Character/Selected"));
    EXPECT_FALSE(LobbyShown("TabBar/Tabs/Mode/Selected"));
    EXPECT_EQ(Cell(1).State().frame, CellFrame::Select);
    EXPECT_TRUE(layoutshow::IsShown(Cell(1).equipped));
    EXPECT_TRUE(layoutshow::IsShown(Cell(4).lock)) << "a reward not reached shows its lock";
    EXPECT_EQ(Cell(2).text_PriceGold->text, "1,500");
}

TEST_F(InventoryTest, EquipAndBuyWithGoldNeverBelowZero) {
    struct Case {
        const char* name;
        int id;
        int gold;
        void (InventoryCell::*tap)();
        // What IsHaveCh answers after the tap. It stays false for id 1: a free item is equipped
        // without being recorded as owned.
        bool owned;
        int equipped;
        int goldAfter;
    };
    // In this order: each case starts from the records the one before left.
    const Case cases[] = {
        {"a locked reward cannot be bought", 4, 5000, &InventoryCell::BuyGold_OnClick, false, 1,
         5000},
        {"a locked reward cannot be equipped", 4, 5000, &InventoryCell::Select_OnClick, false, 1,
         5000},
        {"a for-sale item is not equipped by a tap", 2, 5000, &InventoryCell::Select_OnClick, false,
         1, 5000},
        {"one gold short: nothing", 2, 1499, &InventoryCell::BuyGold_OnClick, false, 1, 1499},
        {"the exact price: bought and equipped", 2, 1500, &InventoryCell::BuyGold_OnClick, true, 2,
         0},
        {"bought again: nothing", 2, 1500, &InventoryCell::BuyGold_OnClick, true, 2, 1500},
        {"the free one equips back", 1, 0, &InventoryCell::Select_OnClick, false, 1, 0},
        {"the bought one equips again", 2, 0, &InventoryCell::Select_OnClick, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the gold is set anew; what is owned and equipped carries over. The second purchase
        // of id 2 therefore finds it owned and must leave the 1500 gold alone.
        SetGold(c.gold);
        (Cell(c.id).*c.tap)();
        EXPECT_EQ(User().IsHaveCh(c.id), c.owned);
        EXPECT_EQ(User().EquipChId(), c.equipped);
        EXPECT_EQ(User().Gold(), c.goldAfter);
        EXPECT_GE(User().Gold(), 0);
        // No frame runs between the tap and this check, so the tap itself has to refresh the
        // cells.
        EXPECT_EQ(Cell(c.equipped).State().frame, CellFrame::Select) << "the cells refreshed";
    }
}

TEST_F(InventoryTest, AReachedRewardIsBoughtAndLeavesTheRewardLists) {
    // Records id 4 as a reached reward, then marks it as new. The tab is opened again afterwards
    // so that its cells show both.
    User().AddMaxStep(ItemType::Ch, 4);
    User().SaveInvenNoti(ItemType::Ch, 4);
    Lobby().InventoryCh_OnClick();
    EXPECT_TRUE(Cell(4).State().badge) << "the badge shows on the first visit";
    // The cell still shows its badge while the saved marks are already gone, which is why the
    // second visit shows none.
    EXPECT_TRUE(User().ChNotiList().empty()) << "opening the tab clears the marks";
    Lobby().InventoryCh_OnClick();
    EXPECT_FALSE(Cell(4).State().badge);
    SetGold(3000);
    Cell(4).BuyGold_OnClick();
    EXPECT_TRUE(User().IsHaveCh(4));
    EXPECT_FALSE(User().IsMaxStepCh(4));
    EXPECT_EQ(User().EquipChId(), 4);
    EXPECT_EQ(User().Gold(), 0);
}

TEST_F(InventoryTest, WithoutAnAdNothingChanges) {
    StartAds();
    sdk.SetBehaviour(engine::AdBehaviour::NoFill);
    Cell(3).BuyAds_OnClick();
    // Leaves time for the ad's answer. Checked straight after the tap, these expectations would
    // pass even if a late answer granted the item.
    Seconds(1.0);
    EXPECT_FALSE(User().IsHaveCh(3));
    EXPECT_EQ(User().EquipChId(), 1);
}

TEST_F(InventoryTest, AnAdGetsTheItemOnceItsRewardIsEarned) {
    StartAds();
    Cell(3).BuyAds_OnClick();
    Seconds(1.0);
    EXPECT_TRUE(User().IsHaveCh(3));
    EXPECT_EQ(User().EquipChId(), 3);
    EXPECT_EQ(Cell(3).State().frame, CellFrame::Select);
    // Ads still work at this point, so only the row's own rule can refuse the item.
    Cell(5).BuyAds_OnClick();
    Seconds(1.0);
    EXPECT_FALSE(User().IsHaveCh(5)) << "a bundle item is not for an ad";
}

TEST_F(InventoryTest, DebugModeGrantsAndEquipsOnAnyTap) {
    // The flag goes up after the tab was opened, so the tap must go by its current value. Id 5 has
    // no price and is otherwise locked to the bundle.
    GameManager::instance()->IsDebugMode(true);
    Cell(5).Select_OnClick();
    EXPECT_TRUE(User().IsHaveCh(5));
    EXPECT_EQ(User().EquipChId(), 5);
}

}  // namespace
}  // namespace lobbytest
