/*
 * Sells one main object of the base room from a button that hovers over its slot. Setting picks
 * the gold or advertisement look from the table row and finds the slot in the room, and LateUpdate
 * then keeps the button over it. A tap reads the row again: gold is taken at once, an
 * advertisement answers later through a callback, and both paths end in Bought. Setting must run
 * before a tap, because curItemIndex decides what is sold.
 */
#include "ui/baseroom/Item_BaseMainObject.h"

#include "baseroom/BaseItem.h"
#include "baseroom/BaseRoom.h"
#include "baseroom/BaseRoomManager.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "game/LayoutShow.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "services/AdsManager.h"
#include "ui/UIManager.h"
#include "ui/baseroom/PriceText.h"
#include "ui/baseroom/UIBaseRoom.h"

namespace {
const engine::TypeRegistration<Item_BaseMainObject> item_BaseMainObjectRegistration(
    "Item_BaseMainObject", [](auto& t) {
        t.Field("buyGold", &Item_BaseMainObject::buyGold);
        t.Field("buyAds", &Item_BaseMainObject::buyAds);
        t.Field("price", &Item_BaseMainObject::price);
        t.Field("offset", &Item_BaseMainObject::offset);
        t.Field("itemEnable", &Item_BaseMainObject::itemEnable);
        t.Field("itemDisable", &Item_BaseMainObject::itemDisable);
    });

// Gives null without a manager as well as without a room, so callers need a single check.
BaseRoom* Item_BaseMainObjectRoom() {
    BaseRoomManager* manager = BaseRoomManager::instance();
    return manager ? manager->BaseRoomObject() : nullptr;
}
}  // namespace

void Item_BaseMainObject::Awake() {
    engine::BindHandler(gameObject(), "Buy_OnClick",
                        [self = engine::Ref<Item_BaseMainObject>(this)] {
                            if (self) self->Buy_OnClick();
                        });
}

void Item_BaseMainObject::Setting(int itemIndex) {
    curItemIndex = itemIndex;
    isBuyAdsClick = false;
    // Both looks are hidden first: a button reused for another item drops its old look, and a
    // missing table row leaves neither shown.
    layoutshow::Show(buyGold, false);
    layoutshow::Show(buyAds, false);
    // Stays true for advertisement items and missing rows; a gold price above the player's gold is
    // what turns the button to its disabled look.
    bool affordable = true;
    if (const TableBaseItemInfo* info =
            TableManager::instance()->GetBaseItemInfo(BaseItemType::Main, itemIndex)) {
        if (info->priceType == PriceType::Ads) {
            layoutshow::Show(buyAds, true);
        } else if (info->priceType == PriceType::Gold) {
            if (price) price->text = pricetext::Thousands(info->price);
            layoutshow::Show(buyGold, true);
            affordable = UserDataManager::instance()->Gold() >= info->price;
        }
    }
    BaseRoom* room = Item_BaseMainObjectRoom();
    // The room's index is one less than the table's item number, so item 3 is looked up as slot 2.
    target = room ? room->GetBaseItem(BaseItemType::Main, itemIndex - 1) : nullptr;
    layoutshow::Show(itemEnable, affordable);
    layoutshow::Show(itemDisable, !affordable);
    // Placing the button here keeps it from showing at its previous slot until the next
    // LateUpdate.
    Follow();
}

void Item_BaseMainObject::LateUpdate() {
    Follow();
}

void Item_BaseMainObject::Follow() {
    BaseRoom* room = Item_BaseMainObjectRoom();
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!target || !room || !rect) return;
    // The overlay canvas is laid out in reference pixels, as the screen is.
    rect->SetCanvasPosition(room->RoomToScreen(target->transform().position()) + offset);
}

void Item_BaseMainObject::Bought() {
    UserDataManager::instance()->AddMainBaseItem(curItemIndex);
    if (BaseRoom* room = Item_BaseMainObjectRoom())
        room->GenerateItemEffect(BaseItemType::Main, curItemIndex - 1);
    // The refresh calls Setting on the screen's buttons, which also clears isBuyAdsClick. Hiding
    // comes afterwards and lasts, since Setting does not touch the button's active state.
    if (UIBaseRoom* screen = UIBaseRoom::Find()) screen->RefreshObjectItems();
    gameObject().SetActive(false);
}

void Item_BaseMainObject::Buy_OnClick() {
    const TableBaseItemInfo* info =
        TableManager::instance()->GetBaseItemInfo(BaseItemType::Main, curItemIndex);
    if (!info) return;
    if (info->priceType == PriceType::Ads) {
        if (isBuyAdsClick) return;
        // Raised before the request so that a second tap is refused while the answer is pending;
        // each failed path lowers it again.
        isBuyAdsClick = true;
        AdsManager* ads = AdsManager::Instance();
        if (!ads) {
            isBuyAdsClick = false;
            return;
        }
        ads->SetRVReward(AnalyticsReward::Item("base_main_item_" + std::to_string(curItemIndex),
                                               "base_item", 1));
        ads->ShowReward(AdsType::RvBaseMainGet,
                        [self = engine::Ref<Item_BaseMainObject>(this)](int result) {
                            if (!self) return;
                            if (result == 1) {
                                self->Bought();
                            } else {
                                self->isBuyAdsClick = false;
                            }
                        });
        return;
    }
    if (info->priceType != PriceType::Gold) return;
    UserDataManager& user = *UserDataManager::instance();
    if (user.Gold() < info->price) {
        UIManager::instance()->SetErrorPopup(ErrorType::Gold);
        return;
    }
    // Reached when the gold is at least the price, so 500 gold is enough for a price of 500. The
    // payment comes before the item is recorded.
    user.UseGold(info->price);
    Bought();
}
