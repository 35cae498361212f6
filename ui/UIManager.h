#pragma once
// The UI root: screens, counters and popups. Start-up opens the lobby or the play screen through it.

#include "core/singleton/SceneSingleton.h"

class UIManager : public SceneSingleton<UIManager> {
public:
    // Opens the lobby.
    void LoadUI();
    // Shows the play screen.
    void SetPlay();
    // Shows the shop's products on the lobby.
    void SetInAppProduct();
};
