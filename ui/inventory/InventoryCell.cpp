/*
 * Drives one item cell of the inventory: it shows the item's state and handles selecting it or
 * buying it with gold or an advertisement. SetInfo reads the row and picture, then Show derives
 * the whole look from the row and a fresh Record of the player's data. Purchases meet in Grant,
 * which adds the item, equips it and asks the owning popup to refresh, so the list follows the
 * player's data. The item's kind, through KindOf, supplies the tint, reward name and advertisement
 * type, which lets the same code serve different kinds of item.
 */
#include "ui/inventory/InventoryCell.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/user/UserDataManager.h"
#include "game/LayoutShow.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "services/AdsManager.h"
#include "ui/RollingNumber.h"
#include "ui/UIManager.h"
#include "ui/inventory/UIInventoryPopup.h"
#include "ui/lobby/LobbyWidgets.h"

namespace {
UserDataManager& InventoryUser() {
    return *UserDataManager::instance();
}

void InventoryError(ErrorType error) {
    if (UIManager::IsInstance()) UIManager::instance()->SetErrorPopup(error);
}
}  // namespace

void InventoryCell::Awake() {
    const std::pair<const char*, void (InventoryCell::*)()> handlers[] = {
        {"Select_OnClick", &InventoryCell::Select_OnClick},
        {"BuyGold_OnClick", &InventoryCell::BuyGold_OnClick},
        {"BuyAds_OnClick", &InventoryCell::BuyAds_OnClick},
    };
    for (const auto& [name, handler] : handlers) {
        engine::BindHandler(gameObject(), name,
                            [self = engine::Ref<InventoryCell>(this), handler = handler] {
                                if (self) (self.Get()->*handler)();
                            });
    }
}

// Gathers what the state rules need in one snapshot. It is built anew on each call, so a record
// taken before a purchase must not be used after it.
InventoryRecord InventoryCell::Record() const {
    const UserDataManager& user = InventoryUser();
    // The notification marks are kept in separate lists, so the item's kind has to pick the list
    // before the id is searched.
    const auto& marks =
        KindOf().itemType == ItemType::Ch ? user.ChNotiList() : user.PunchNotiList();
    return {Owned(), EquippedId() == row.id, RewardReached(),
            std::find(marks.begin(), marks.end(), row.id) != marks.end(), user.Gold()};
}

void InventoryCell::SetInfo(int id, UIInventoryPopup& owner) {
    // Stored before the row is read, so a failed read still leaves the cell able to refresh its
    // list.
    list = &owner;
    if (!ReadRow(id, row, image)) {
        engine::log::Error("Inventory: no table row {}", id);
        return;
    }
    // Without its picture the cell shows the laid-out silhouette alone.
    const std::string path = fmt::format(fmt::runtime(pictureFormat), image);
    hasPicture = lobbywidgets::SetPicture(picture.Get(), path);
    if (hasPicture) {
        lobbywidgets::SetPicture(silhouette.Get(), path);
        if (silhouette) silhouette->color = KindOf().silhouetteTint;
    }
    // Comes last because Show reads the row and hasPicture set above.
    Show();
}

void InventoryCell::Refresh() {
    if (list) SetInfo(row.id, *list);
}

void InventoryCell::Show() {
    state = CellStateOf(row, Record());
    // Both must agree: the state allows the picture and the picture was loaded.
    layoutshow::Show(picture, state.pictureShown && hasPicture);
    layoutshow::Show(bg_Select, state.frame == CellFrame::Select);
    layoutshow::Show(bg_Available, state.frame == CellFrame::Available);
    layoutshow::Show(bg_Unavailable, state.frame == CellFrame::Unavailable);
    layoutshow::Show(equipped, state.frame == CellFrame::Select);
    layoutshow::Show(lock, IsLockedByReward(row, Record()));
    layoutshow::Show(noti, state.badge);
    layoutshow::Show(btn_PriceAds, state.price == PriceType::Ads);
    layoutshow::Show(btn_PriceGold, state.price == PriceType::Gold);
    if (text_PriceGold) text_PriceGold->text = FormatNumber(row.price);
    // The pill keeps its own colours when multiplied by white; the tint marks a price beyond the
    // player's gold.
    if (auto* pill = btn_PriceGold ? btn_PriceGold->GetComponent<engine::Image>() : nullptr)
        pill->color = state.affordable ? glm::vec4(1.0f) : unaffordableTint;
}

void InventoryCell::Select_OnClick() {
    if (lobbywidgets::DebugMode()) {
        SetDebugMode();
        return;
    }
    // Selecting the equipped item again changes nothing, so no refresh is needed.
    if (EquippedId() == row.id) return;
    if (!Owned()) {
        const auto type = static_cast<GetType>(row.getType);
        if (type == GetType::RewardThenSale || type == GetType::Locked) {
            InventoryError(ErrorType::Locked);
            return;
        }
        // A for-sale item is bought with its price button.
        if (type != GetType::Free) return;
    }
    Equip();
    RefreshList();
}

void InventoryCell::BuyGold_OnClick() {
    if (lobbywidgets::DebugMode()) {
        SetDebugMode();
        return;
    }
    const InventoryRecord record = Record();
    // A locked item cannot be bought and a selectable one needs no payment, so the tap merely
    // redraws a list that may be out of date.
    if (IsLockedByReward(row, record) || IsSelectable(row, record)) {
        RefreshList();
        return;
    }
    UserDataManager& user = InventoryUser();
    if (user.Gold() < row.price) {
        InventoryError(ErrorType::Gold);
        return;
    }
    // Paid after the balance check and before Grant, whose refresh then shows prices against the
    // reduced gold.
    user.UseGold(row.price);
    Grant();
}

void InventoryCell::BuyAds_OnClick() {
    if (lobbywidgets::DebugMode()) {
        SetDebugMode();
        return;
    }
    const InventoryRecord record = Record();
    // Checked before the request, so no advertisement is shown for an item that is owned or still
    // locked.
    if (record.owned || IsLockedByReward(row, record)) {
        RefreshList();
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    const Kind& kind = KindOf();
    // The reward name joins the kind's prefix and the row id: prefix "x" and id 7 give "x_7".
    ads->SetRVReward(AnalyticsReward::Item(fmt::format("{}_{}", kind.rewardPrefix, row.id),
                                           kind.rewardPrefix, 1));
    ads->ShowReward(kind.adsType, [self = engine::Ref<InventoryCell>(this)](int result) {
        if (self) self->OnAdsReward(result);
    });
}

void InventoryCell::OnAdsReward(int result) {
    engine::log::Info("BuyAds_OnClick ShowRewardAd result : {}", result);
    // Other results leave the item and the cell as they were.
    if (result == 1) Grant();
}

// In debug mode a tap on any of the cell's three buttons grants the item without payment or an
// advertisement.
void InventoryCell::SetDebugMode() {
    Grant();
}

void InventoryCell::Grant() {
    Add();
    InventoryUser().RemoveMaxStep(KindOf().itemType, row.id);
    // Owned() is asked after Add, so an item that Add has not made owned stays unequipped, and one
    // already equipped is not equipped twice.
    if (EquippedId() != row.id && Owned()) Equip();
    RefreshList();
}

void InventoryCell::Equip() {
    InventoryUser().EquipItem(KindOf().itemType, row.id);
    // The stage is updated after the choice is saved in the user data.
    ApplyToStage();
}

void InventoryCell::RefreshList() const {
    // Without an owner, before SetInfo has run, there is nothing to redraw.
    if (list) list->Refresh();
}
