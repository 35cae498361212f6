#pragma once
// What the base room asks of the screens above it: its own screen up (and
// the sub object won on the clear-reward track, which the screen builds in
// view), the invitation of a visitor, and the lobby when it is left. The UI
// provides it while it lives; without it (a test of the room alone) every
// request is skipped.

#include "baseroom/BaseRoomEntry.h"
#include "platform/app/Service.h"

class BaseRoomScreens {
public:
    static BaseRoomScreens* Current() { return engine::Service<BaseRoomScreens>::Get(); }

    // The room's screen up, every other full screen down; `getSubItem` is
    // the number of a sub object just won, 0 for none.
    virtual void SetBaseRoom(int getSubItem) = 0;
    virtual void SetLobby() = 0;
    // The invitation of visitor `visitorId`, over the room's screen.
    virtual void OpenInvitePopup(BaseRoomEntry prevMode, int visitorId) = 0;

protected:
    ~BaseRoomScreens() = default;
};
