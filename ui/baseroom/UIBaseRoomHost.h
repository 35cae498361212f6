#pragma once
// The UI's side of the base room's requests (BaseRoomScreens), on the UI
// root: it switches the root to the room's screen or the lobby and opens the
// invitation on the room's screen.

#include "baseroom/BaseRoomScreens.h"
#include "platform/scene/Component.h"

class UIBaseRoomHost : public engine::Component, public BaseRoomScreens {
public:
    void Awake() override;
    void OnDestroy() override;

    void SetBaseRoom(int getSubItem) override;
    void SetLobby() override;
    void OpenInvitePopup(BaseRoomEntry prevMode, int visitorId) override;
};
