/*
 * Drives the home screen by showing and hiding the views its layout refers to. Init is the reset
 * to the mode list, used by the mode tab and the back key, while the inventory buttons clear the
 * views with AllOff and then open their own. The settings, shop and quit popups are looked up by
 * name through UIManager's screen manager at each use, and a missing one is skipped.
 * ModePlay_OnClick and ModeStage_OnClick pass the chosen mode to StageManager; the first goes on
 * to start a stage, the second opens the mode's stage list.
 */
#include "ui/UILobby.h"

#include <utility>

#include "baseroom/BaseRoomManager.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "game/LayoutShow.h"
#include "platform/scene/Field.h"
#include "platform/ui/UiBindings.h"
#include "services/AdsManager.h"
#include "services/InAppManager.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/inventory/UIInventoryPopup.h"
#include "ui/lobby/LobbyWidgets.h"
#include "ui/lobby/UIStageGroupPopup.h"
#include "ui/lobby/UIStageMode.h"
#include "ui/lobby/UIStageTestPopup.h"
#include "ui/screens/ScreenNames.h"
#include "ui/screens/UIScreenManager.h"

namespace {
const engine::TypeRegistration<UILobby> uiLobbyRegistration("UILobby", [](auto& t) {
    t.Field("uiStageMode", &UILobby::uiStageMode);
    t.Field("uiStageGroupPopup", &UILobby::uiStageGroupPopup);
    t.Field("uiInventoryPopup", &UILobby::uiInventoryPopup);
    t.Field("uiStageTestPopup", &UILobby::uiStageTestPopup);
    t.Field("modeTypeSelected", &UILobby::modeTypeSelected);
    t.Field("baseRoomUnlock", &UILobby::baseRoomUnlock);
    t.Field("removeAds", &UILobby::removeAds);
    t.Field("btn_Setting", &UILobby::btn_Setting);
    t.Field("btn_TestMode", &UILobby::btn_TestMode);
});

UIScreenManager* LobbyScreens() {
    return UIManager::IsInstance() ? UIManager::instance()->Screens() : nullptr;
}

// The popup registered as `name`, or none.
UIScreen* LobbyPopup(const char* name) {
    UIScreenManager* screens = LobbyScreens();
    return screens ? screens->Find(name) : nullptr;
}

void CloseLobbyPopup(const char* name) {
    if (UIScreen* popup = LobbyPopup(name)) popup->Hide();
}

// Reads the view's own flag, not its parents', so a view counts as up even while the lobby around
// it is hidden.
template <class T>
bool IsUp(const engine::Ref<T>& view) {
    return view && view->gameObject().activeSelf();
}

// Accepts the modes from Eliminate to Princess, both included, except Challenge. The two mode
// handlers drop any other number before they touch StageManager.
bool IsListedMode(int mode) {
    return mode >= ModeNo(GameMode::Eliminate) && mode <= ModeNo(GameMode::Princess) &&
           !IsMode(mode, GameMode::Challenge);
}
}  // namespace

void UILobby::Awake() {
    BindButtons();
}

void UILobby::BindButtons() {
    const std::pair<const char*, void (UILobby::*)()> handlers[] = {
        {"Mode_OnClick", &UILobby::Mode_OnClick},
        {"OpenSetting_OnClick", &UILobby::OpenSetting_OnClick},
        {"InventoryCh_OnClick", &UILobby::InventoryCh_OnClick},
        {"InventoryPunch_OnClick", &UILobby::InventoryPunch_OnClick},
        {"BaseRoom_OnClick", &UILobby::BaseRoom_OnClick},
        {"Shop_OnClick", &UILobby::Shop_OnClick},
        {"TestMode_OnClick", &UILobby::TestMode_OnClick},
    };
    for (const auto& [name, handler] : handlers) {
        // The handler holds a Ref and tests it, so a click that arrives after the lobby is
        // destroyed does nothing. The member pointer is copied because the table is local to this
        // function.
        engine::BindHandler(gameObject(), name,
                            [self = engine::Ref<UILobby>(this), handler = handler] {
                                if (self) (self.Get()->*handler)();
                            });
    }
}

int UILobby::NextStageNo(int mode) {
    const int next = UserDataManager::instance()->GetModeLastClearStageNo(mode) + 1;
    // With 10 stages, last cleared 4 gives 5, and last cleared 10 gives 11, which is past the end
    // and wraps to 1.
    return next > TableManager::instance()->GetModeStageCount(mode) ? 1 : next;
}

void UILobby::Init() {
    InAppOnOff();
    ShowSettingButton();
    // This object is shown while the base room is still locked, and stays hidden when there is no
    // base room manager.
    layoutshow::Show(baseRoomUnlock,
                     BaseRoomManager::IsInstance() && !BaseRoomManager::instance()->Unlock());
    CloseLobbyPopup(screen::SETTING_POPUP);
    layoutshow::Show(uiStageGroupPopup, false);
    layoutshow::Show(uiInventoryPopup, false);
    layoutshow::Show(uiStageTestPopup, false);
    SetDebugMode();
    // The tabs' badges: items a reward brought since the last visit.
    if (UIManager::IsInstance()) UIManager::instance()->CheckInventoryNoti();
    SetModeSelected(ModeType::Mode);
    // Comes last because setting up the mode list may honour a waiting request and open a stage
    // list, which the closing calls above would hide again.
    if (uiStageMode) {
        layoutshow::Show(uiStageMode, true);
        uiStageMode->Init();
    }
}

void UILobby::OnBack() {
    // Only the stage list and the inventory count as a step away from the mode list; with neither
    // up, the quit question opens if it is registered.
    if (IsUp(uiStageGroupPopup) || InventoryOpen()) {
        Init();
        return;
    }
    if (UIScreenManager* screens = LobbyScreens(); screens && screens->Find(screen::QUIT_POPUP))
        screens->Open(screen::QUIT_POPUP);
}

bool UILobby::InventoryOpen() const {
    return IsUp(uiInventoryPopup);
}

void UILobby::SetModeSelected(ModeType modeType) {
    // ModeType values start at 1 and the highlights at 0, so value 1 lights entry 0. A value
    // without an entry switches all the highlights off.
    const int selected = static_cast<int>(modeType) - 1;
    for (int i = 0; i < static_cast<int>(modeTypeSelected.size()); ++i)
        layoutshow::Show(modeTypeSelected[static_cast<size_t>(i)], i == selected);
}

void UILobby::AllOff() {
    layoutshow::Show(uiStageMode, false);
    CloseLobbyPopup(screen::SETTING_POPUP);
    layoutshow::Show(uiStageGroupPopup, false);
    layoutshow::Show(uiInventoryPopup, false);
    layoutshow::Show(uiStageTestPopup, false);
}

void UILobby::SetDebugMode() {
    layoutshow::Show(btn_TestMode, lobbywidgets::DebugMode() && UIManager::IsInstance() &&
                                       UIManager::instance()->IsTestModeOn());
}

void UILobby::ShowSettingButton() {
    layoutshow::Show(btn_Setting, LobbyPopup(screen::SETTING_POPUP) != nullptr);
}

void UILobby::InAppOnOff() {
    // The order of the tests matters. Without purchases or a registered shop the button is hidden
    // even in debug mode; debug mode then shows it even to an owner of the bundle; otherwise
    // owning the bundle hides it.
    const GameManager* game = GameManager::IsInstance() ? GameManager::instance() : nullptr;
    // The shop's button waits for a shop to open.
    if (!game || !game->IsInApp() || !LobbyPopup(screen::SHOP_POPUP)) {
        layoutshow::Show(removeAds, false);
    } else if (game->IsDebugMode()) {
        layoutshow::Show(removeAds, true);
    } else {
        layoutshow::Show(removeAds, UserDataManager::instance()->BuyAllBundle() != 1);
    }
}

void UILobby::SetInAppProduct() {
    const UserDataManager& user = *UserDataManager::instance();
    if (AdsManager* ads = AdsManager::Instance()) {
        // Either purchase removes the banner, but only the bundle affects the shop button
        // refreshed below: a player who bought just the advert removal loses the banner and may
        // still see the shop.
        if (user.BuyRemoveAds() == 1 || user.BuyAllBundle() == 1) {
            ads->HIdeBannerAd();
        } else {
            ads->ShowBannerAd();
        }
    }
    InAppOnOff();
}

void UILobby::Mode_OnClick() {
    Init();
}

void UILobby::OpenSetting_OnClick() {
    if (UIScreenManager* screens = LobbyScreens(); screens && screens->Find(screen::SETTING_POPUP))
        screens->Open(screen::SETTING_POPUP);
}

void UILobby::InventoryCh_OnClick() {
    // AllOff hides the inventory too, so showing it has to come afterwards. This also holds when
    // the player goes from one inventory tab straight to the other.
    AllOff();
    layoutshow::Show(uiInventoryPopup, true);
    if (uiInventoryPopup) uiInventoryPopup->Open(ItemType::Ch);
}

void UILobby::InventoryPunch_OnClick() {
    AllOff();
    layoutshow::Show(uiInventoryPopup, true);
    if (uiInventoryPopup) uiInventoryPopup->Open(ItemType::Punch);
}

void UILobby::BaseRoom_OnClick() {
    BaseRoomManager* room = BaseRoomManager::IsInstance() ? BaseRoomManager::instance() : nullptr;
    // Tested before the highlight moves, so a tap on the locked room raises the error and leaves
    // the tabs as they were.
    if (!room || !room->Unlock()) {
        if (UIManager::IsInstance()) UIManager::instance()->SetErrorPopup(ErrorType::Locked);
        return;
    }
    SetModeSelected(ModeType::BaseRoom);
    room->Enter(BaseRoomEntry::Quiet);
}

void UILobby::Shop_OnClick() {
    const bool debug = lobbywidgets::DebugMode();
    // The bundle's owner has nothing left to buy here, so the click only refreshes the button,
    // which hides it. Debug mode skips this and goes on to the shop.
    if (!debug && UserDataManager::instance()->BuyAllBundle() == 1) {
        InAppOnOff();
        return;
    }
    InAppManager* inApp = InAppManager::IsInstance() ? InAppManager::instance() : nullptr;
    if (inApp && inApp->IsInitialized()) {
        if (UIScreenManager* screens = LobbyScreens(); screens && screens->Find(screen::SHOP_POPUP))
            screens->Open(screen::SHOP_POPUP);
    } else if (inApp) {
        inApp->Init();
    }
}

void UILobby::TestMode_OnClick() {
    layoutshow::Show(uiStageTestPopup, true);
    if (uiStageTestPopup) uiStageTestPopup->Open();
}

void UILobby::ModePlay_OnClick(int mode) {
    if (!IsListedMode(mode)) return;
    StageManager* stages = StageManager::instance();
    // Mode, position and last played mode are all set before NextStage, which starts the load from
    // them.
    stages->CurrentModeNo(mode);
    // The load plays the position after the current one (and wraps past the last).
    stages->CurrentStageNo(UserDataManager::instance()->GetModeLastClearStageNo(mode));
    UserDataManager::instance()->SaveLastPlayMode(mode);
    stages->NextStage(true);
}

void UILobby::ModeStage_OnClick(int mode) {
    if (!IsListedMode(mode)) return;
    // Sets the current mode without loading a stage, then swaps the mode list for that mode's
    // stage list.
    StageManager::instance()->CurrentModeNo(mode);
    layoutshow::Show(uiStageMode, false);
    layoutshow::Show(uiStageGroupPopup, true);
    if (uiStageGroupPopup) uiStageGroupPopup->Open(mode);
}
