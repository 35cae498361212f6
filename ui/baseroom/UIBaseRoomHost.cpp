/*
 * Registers itself as the BaseRoomScreens service, so the room can ask for screens without knowing
 * the UI classes, and forwards each request to the UI root or the room's screen.
 */
#include "ui/baseroom/UIBaseRoomHost.h"

#include "platform/scene/Field.h"
#include "ui/UIManager.h"
#include "ui/baseroom/UIBaseRoom.h"

namespace {
const engine::TypeRegistration<UIBaseRoomHost> uiBaseRoomHostRegistration("UIBaseRoomHost",
                                                                          [](auto& /*t*/) {});
}  // namespace

void UIBaseRoomHost::Awake() {
    engine::Service<BaseRoomScreens>::Provide(this);
}

void UIBaseRoomHost::OnDestroy() {
    // Withdraws the service just when it still points here, so a host provided later is not
    // removed.
    if (engine::Service<BaseRoomScreens>::Get() == this)
        engine::Service<BaseRoomScreens>::Provide(nullptr);
}

void UIBaseRoomHost::SetBaseRoom(int getSubItem) {
    // The number has to be stored before the switch, whose Init consumes it.
    if (UIBaseRoom* screen = UIBaseRoom::Find()) screen->PendingSubItem(getSubItem);
    if (UIManager* ui = UIManager::instance()) ui->SetBaseRoom();
}

void UIBaseRoomHost::SetLobby() {
    if (UIManager* ui = UIManager::instance()) ui->SetLobby();
}

void UIBaseRoomHost::OpenInvitePopup(BaseRoomEntry prevMode, int visitorId) {
    if (UIBaseRoom* screen = UIBaseRoom::Find()) screen->OpenInvitePopup(prevMode, visitorId);
}
