/*
 * Sells sub objects for gold from a fixed cell of the screen's row. Setting fills the cell from a
 * table row, and a tap checks the gold, pays, records the item, has the room build it and
 * refreshes the screen. That refresh may give this same cell another item or hide it, so the cell
 * is a reusable view of whatever curItemIndex holds.
 */
#include "ui/baseroom/Item_BaseSubObject.h"

#include <algorithm>

#include "baseroom/BasePictures.h"
#include "baseroom/BaseRoom.h"
#include "baseroom/BaseRoomManager.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "game/LayoutShow.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "ui/UIManager.h"
#include "ui/baseroom/PriceText.h"
#include "ui/baseroom/UIBaseRoom.h"

namespace {
const engine::TypeRegistration<Item_BaseSubObject> item_BaseSubObjectRegistration(
    "Item_BaseSubObject", [](auto& t) {
        t.Field("item", &Item_BaseSubObject::item);
        t.Field("price", &Item_BaseSubObject::price);
        t.Field("itemEnable", &Item_BaseSubObject::itemEnable);
        t.Field("itemDisable", &Item_BaseSubObject::itemDisable);
    });
}  // namespace

void Item_BaseSubObject::Awake() {
    engine::BindHandler(gameObject(), "BuyGold_OnClick",
                        [self = engine::Ref<Item_BaseSubObject>(this)] {
                            if (self) self->BuyGold_OnClick();
                        });
}

void Item_BaseSubObject::Setting(int itemIndex) {
    curItemIndex = itemIndex;
    const TableBaseItemInfo* info =
        TableManager::instance()->GetBaseItemInfo(BaseItemType::Sub, itemIndex);
    // Without a row the cell keeps its former picture, price and look, although curItemIndex has
    // already changed; a tap then finds no row either and buys nothing.
    if (!info) return;
    if (price) price->text = pricetext::Thousands(info->price);
    if (item) {
        item->sprite = basepictures::Item(BaseItemType::Sub, info->image);
        // Fitting needs the new sprite's size, so it follows the assignment.
        FitPicture();
    }
    const bool affordable = UserDataManager::instance()->Gold() >= info->price;
    for (const auto& look : itemEnable) layoutshow::Show(look, affordable);
    for (const auto& look : itemDisable) layoutshow::Show(look, !affordable);
}

void Item_BaseSubObject::FitPicture() {
    auto* rect = item->gameObject().GetComponent<engine::RectTransform>();
    if (!rect || !item->sprite) return;
    // The pictures differ in shape: each keeps its own inside the cell's square.
    const glm::vec2 size = item->sprite->size();
    // Guards the division below against an empty picture, which leaves the cell's size as it was.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // The longer side becomes PICTURE_SIZE and the other follows: a 280 by 70 picture is scaled by
    // 140 / 280 = 0.5 to 140 by 35.
    rect->SetSize(size * (PICTURE_SIZE / std::max(size.x, size.y)));
}

void Item_BaseSubObject::BuyGold_OnClick() {
    const TableBaseItemInfo* info =
        TableManager::instance()->GetBaseItemInfo(BaseItemType::Sub, curItemIndex);
    if (!info) return;
    UserDataManager& user = *UserDataManager::instance();
    if (user.Gold() < info->price) {
        UIManager::instance()->SetErrorPopup(ErrorType::Gold);
        return;
    }
    user.UseGold(info->price);
    user.AddSubBaseItem(curItemIndex);
    if (BaseRoom* room = BaseRoomManager::instance()->BaseRoomObject())
        room->GenerateItemEffect(BaseItemType::Sub, curItemIndex - 1);
    // Must stay last: RefreshSubObjects can call Setting on this cell and change curItemIndex,
    // which the lines above still need for the item just bought.
    if (UIBaseRoom* screen = UIBaseRoom::Find()) screen->RefreshObjectItems();
}
