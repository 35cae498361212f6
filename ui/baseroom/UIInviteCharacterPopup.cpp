/*
 * Invites a visitor into the base room in exchange for a rewarded advertisement. Init prepares the
 * popup for one visitor and picks the description panel. The popup then ends by one of two routes:
 * a paid answer grants the gold and the visitor and reports a join to the room, while closing
 * reports a refusal. Init must run for each invitation, because it supplies the visitor both
 * routes use and unlocks the invite button.
 */
#include "ui/baseroom/UIInviteCharacterPopup.h"

#include "baseroom/BasePictures.h"
#include "baseroom/BaseRoom.h"
#include "baseroom/BaseRoomManager.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "game/LayoutShow.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "services/AdsManager.h"

namespace {
const engine::TypeRegistration<UIInviteCharacterPopup> uiInviteCharacterPopupRegistration(
    "UIInviteCharacterPopup", [](auto& t) {
        t.Field("descriptions", &UIInviteCharacterPopup::descriptions);
        t.Field("inviteCharacter", &UIInviteCharacterPopup::inviteCharacter);
        t.Field("rewardGold", &UIInviteCharacterPopup::rewardGold);
    });

BaseRoom* UIInviteCharacterPopupRoom() {
    return BaseRoomManager::instance()->BaseRoomObject();
}
}  // namespace

void UIInviteCharacterPopup::Awake() {
    const engine::Ref<UIInviteCharacterPopup> self(this);
    engine::BindHandler(gameObject(), "InviteCharacter_OnClick", [self] {
        if (self) self->InviteCharacter_OnClick();
    });
    engine::BindHandler(gameObject(), "Close_OnClick", [self] {
        if (self) self->Close_OnClick();
    });
}

void UIInviteCharacterPopup::Init(BaseRoomEntry entry, int visitorId) {
    prevMode = entry;
    isAddVisitorGet = false;
    const TableVisitorInfo* info = TableManager::instance()->GetVisitorInfo(visitorId);
    // Kept as the popup's own copy for use when the advertisement answers; an unknown id gives a
    // default record in place of the last visitor's.
    visitorInfo = info ? *info : TableVisitorInfo{};
    if (inviteCharacter) inviteCharacter->sprite = basepictures::Visitor(visitorInfo.image);
    if (rewardGold) rewardGold->text = std::to_string(visitorInfo.rewardGold);
    // Leaves before the modulo below, which would divide by zero on an empty list.
    if (descriptions.empty()) return;
    layoutshow::ShowFirst(descriptions, 0);
    // Brings the index back into range if the list is now shorter than the stored position.
    if (descriptionNo >= static_cast<int>(descriptions.size())) descriptionNo = 0;
    layoutshow::Show(descriptions[descriptionNo], true);
    // Steps to the panel for the next invitation and wraps round: with three panels the order is
    // 0, 1, 2, 0.
    descriptionNo = (descriptionNo + 1) % static_cast<int>(descriptions.size());
}

void UIInviteCharacterPopup::InviteCharacter_OnClick() {
    if (isAddVisitorGet) return;
    // Blocks a second request until a failed answer or the next Init lowers it; after a paid
    // answer it stays up.
    isAddVisitorGet = true;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        isAddVisitorGet = false;
        return;
    }
    ads->SetRVReward(
        AnalyticsReward::Item("visitor_" + std::to_string(visitorInfo.id), "visitor", 1)
            .AddCurrency("coins", "coins", visitorInfo.rewardGold));
    ads->ShowReward(AdsType::RvInviteCharacterPopup,
                    [self = engine::Ref<UIInviteCharacterPopup>(this)](int result) {
                        if (self) self->OnRewarded(result);
                    });
}

void UIInviteCharacterPopup::OnRewarded(int result) {
    if (result != 1) {
        isAddVisitorGet = false;
        return;
    }
    UserDataManager& user = *UserDataManager::instance();
    user.AddGoldDrop(visitorInfo.rewardGold);
    user.AddVisitor(visitorInfo.id);
    // The room is told after the visitor is recorded; true means the visitor joins, false in
    // Close_OnClick that it was turned away.
    if (BaseRoom* room = UIInviteCharacterPopupRoom()) room->JoinVisitor(visitorInfo.id, true);
    gameObject().SetActive(false);
}

void UIInviteCharacterPopup::Close_OnClick() {
    if (BaseRoom* room = UIInviteCharacterPopupRoom()) room->JoinVisitor(visitorInfo.id, false);
    gameObject().SetActive(false);
    // When the room was entered for the visitor, refusing also leaves the room; with another entry
    // the player stays.
    if (prevMode == BaseRoomEntry::Visitor) BaseRoomManager::instance()->Exit();
}
