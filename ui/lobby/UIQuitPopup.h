#pragma once
// The question the back key asks in the lobby: quit the game, or stay.

#include "ui/screens/UIPopup.h"

class UIQuitPopup : public UIPopup {
public:
    void Awake() override;
    void Quit_OnClick();
    void Close_OnClick();
};
