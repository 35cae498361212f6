#pragma once
// The base room's unlock and entry. The room itself arrives with the base
// room; start-up needs to know whether it is open.

#include <functional>

#include "baseroom/BaseRoomEntry.h"
#include "game/singleton/SceneSingleton.h"

class BaseRoomManager : public SceneSingleton<BaseRoomManager> {
public:
    void Load(std::function<void()> action) override;
    // The room opens once this many stages of mode 1 are cleared.
    bool Unlock() const;
    // Opens the room; `prevMode` tells whether a visitor comes and where
    // leaving goes.
    void Enter(BaseRoomEntry prevMode);

    int unlockLv = 5;  // scene value

private:
    bool unlockState = false;
};
