/*
 * Runs the base room's screen: it offers what can still be bought, builds a sub object won
 * elsewhere, and leads out to the lobby or the next stage. Init matches the floating buttons and
 * the sub-object cells to the manager's buyable lists and takes over the won item, then Show
 * starts its delayed building. The floating buttons form a pool that grows on demand and is reused
 * from one opening to the next. After a purchase, the items call RefreshObjectItems to bring
 * prices and looks up to date with the gold left.
 */
#include "ui/baseroom/UIBaseRoom.h"

#include "baseroom/BaseRoom.h"
#include "baseroom/BaseRoomManager.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "game/LayoutShow.h"
#include "platform/log/Log.h"
#include "platform/ui/UiBindings.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/baseroom/Item_BaseMainObject.h"
#include "ui/baseroom/Item_BaseSubObject.h"
#include "ui/baseroom/UIInviteCharacterPopup.h"

namespace {
const engine::TypeRegistration<UIBaseRoom> uiBaseRoomRegistration("UIBaseRoom", [](auto& t) {
    t.Field("mainObjectTransform", &UIBaseRoom::mainObjectTransform);
    t.Field("mainObjectBuy", &UIBaseRoom::mainObjectBuy);
    t.Field("item_baseSubObjects", &UIBaseRoom::item_baseSubObjects);
    t.Field("uiInviteCharacterPopup", &UIBaseRoom::uiInviteCharacterPopup);
});
}  // namespace

// Looks the screen up through the UI root on each call, so callers hold no pointer to it and must
// handle null.
UIBaseRoom* UIBaseRoom::Find() {
    UIManager* ui = UIManager::instance();
    engine::GameObject* screen = ui ? ui->UiBaseRoom() : nullptr;
    return screen ? screen->GetComponent<UIBaseRoom>() : nullptr;
}

void UIBaseRoom::Awake() {
    const engine::Ref<UIBaseRoom> self(this);
    engine::BindHandler(gameObject(), "BaseRoomExit_OnClick", [self] {
        if (self) self->BaseRoomExit_OnClick();
    });
    engine::BindHandler(gameObject(), "NextLevel_OnClick", [self] {
        if (self) self->NextLevel_OnClick();
    });
}

Item_BaseMainObject* UIBaseRoom::SpawnMainObjectItem() {
    if (!mainObjectBuy || !mainObjectTransform) return nullptr;
    auto spawned = engine::Instantiate(scene(), *mainObjectBuy.asset, mainObjectTransform.Get());
    if (!spawned) {
        engine::log::Error("UIBaseRoom: cannot spawn {}: {}", mainObjectBuy.path,
                           spawned.error().message);
        return nullptr;
    }
    auto* button = (*spawned)->GetComponent<Item_BaseMainObject>();
    // The pool takes the button here, so Init can reach it by index straight after the call.
    if (button) item_baseMainObjects.emplace_back(button);
    return button;
}

void UIBaseRoom::Init() {
    // Dead references must go before the loops below, which dereference the entries without a
    // check.
    std::erase_if(item_baseMainObjects, [](const auto& button) { return !button; });
    // Everything is hidden first, so surplus buttons from a longer earlier list stay out of sight.
    for (const auto& button : item_baseMainObjects) button->gameObject().SetActive(false);
    const std::vector<int> buyable = BaseRoomManager::instance()->GetBuyableMainObjectList();
    for (size_t i = 0; i < buyable.size(); ++i) {
        // Spawning happens when i equals the pool's size, so the new button lands at index i: with
        // two pooled buttons and three items, the third pass adds entry 2. A failed spawn ends the
        // loop, as no entry i would exist.
        if (i >= item_baseMainObjects.size() && !SpawnMainObjectItem()) break;
        Item_BaseMainObject& button = *item_baseMainObjects[i];
        button.gameObject().SetActive(true);
        button.Setting(buyable[i]);
    }
    RefreshSubObjects();
    // Hides an invitation left over from an earlier visit but keeps one opened for this visit; the
    // flag is then used up.
    if (!inviteOpened && uiInviteCharacterPopup)
        uiInviteCharacterPopup->gameObject().SetActive(false);
    inviteOpened = false;
    // Moving the number and zeroing the pending one makes each won item count for a single
    // opening.
    wonSubItem = pendingSubItem;
    pendingSubItem = 0;
}

void UIBaseRoom::Show() {
    // The base call comes first because the routine below needs the screen up.
    UIScreen::Show();
    if (wonSubItem == 0) return;
    (void)StartRoutine(BuildWonSubItem(wonSubItem));
    // The routine received the number by value, so clearing the field does not affect it and keeps
    // a later Show from building the item twice.
    wonSubItem = 0;
}

engine::Routine UIBaseRoom::BuildWonSubItem(int number) {
    co_await engine::WaitSeconds(SUB_ITEM_WAIT);
    // The room is fetched after the wait, not before, so a room that has gone in the meantime is
    // simply skipped.
    if (BaseRoom* room = BaseRoomManager::instance()->BaseRoomObject())
        room->GenerateItemEffect(BaseItemType::Sub, number - 1);
}

void UIBaseRoom::RefreshSubObjects() {
    const std::vector<int> buyable = BaseRoomManager::instance()->GetBuyableSubObjectList();
    for (size_t i = 0; i < item_baseSubObjects.size(); ++i) {
        const auto& cell = item_baseSubObjects[i];
        if (!cell) continue;
        // Cells beyond the list are hidden: with two buyable items, the third cell is switched off
        // and Setting is not called on it.
        const bool shown = i < buyable.size();
        cell->gameObject().SetActive(shown);
        if (shown) cell->Setting(buyable[i]);
    }
}

void UIBaseRoom::RefreshObjectItems() {
    RefreshSubObjects();
    // Each button keeps its item and recomputes its look; the active state is unchanged, so bought
    // items stay hidden.
    for (const auto& button : item_baseMainObjects) {
        if (button) button->Setting(button->CurItemIndex());
    }
}

void UIBaseRoom::OpenInvitePopup(BaseRoomEntry prevMode, int visitorId) {
    if (!uiInviteCharacterPopup) return;
    inviteOpened = true;
    uiInviteCharacterPopup->gameObject().SetActive(true);
    uiInviteCharacterPopup->Init(prevMode, visitorId);
}

void UIBaseRoom::BaseRoomExit_OnClick() {
    BaseRoomManager::instance()->Exit();
}

void UIBaseRoom::NextLevel_OnClick() {
    const UserDataManager& user = *UserDataManager::instance();
    int mode = user.GetLastPlayMode();
    if (IsMode(mode, GameMode::Challenge)) {
        // The lobby starts the challenge mode once it can (its gotoPlayMode);
        // until then leaving goes to the lobby.
        BaseRoomManager::instance()->Exit();
        return;
    }
    const StageManager& stages = *StageManager::instance();
    // Moves on by one mode when three things hold: the last cleared stage has reached the mode's
    // stage count, the unlock list has at least mode + 1 entries, and the next mode is unlocked.
    // From mode 0 that takes one list entry and GetUnLockMode(1) == 1, giving mode 1; otherwise
    // the same mode continues.
    if (user.GetModeLastClearStageNo(mode) >= TableManager::instance()->GetModeStageCount(mode) &&
        static_cast<int>(stages.modeUnLockClearStageNo.size()) >= mode + 1 &&
        user.GetUnLockMode(mode + 1) == 1) {
        ++mode;
    }
    BaseRoomManager::instance()->Exit_NextLevel(mode);
}
