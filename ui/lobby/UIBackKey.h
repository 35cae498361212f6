#pragma once
// The back key (Esc; Android's back arrives as the same key): it closes
// the popup on top, else the full screen goes back (the play screen to the
// lobby, the lobby's views to the mode list), and the lobby's mode list
// asks whether to quit. While one lives, the game does not quit on the key
// by itself.

#include <string>
#include <vector>

#include "platform/scene/Component.h"

class UIBackKey : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // What one press of the key does.
    void Back();

    // Layout: the popups by registered name, the one drawn on top first.
    std::vector<std::string> popupOrder;
};
