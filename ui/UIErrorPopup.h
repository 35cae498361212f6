#pragma once
// One of the short error panels, chosen by ErrorType. A panel with a clip
// player replays its clip and stays up until the clip (or the player) closes
// it; a plain panel hides itself a second later.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/ErrorType.h"

class UIErrorPopup : public engine::Component {
public:
    static constexpr const char* ERROR_POPUP_CLIP = "UI_ErrorPopup_01";
    static constexpr float HIDE_DELAY = 1.0f;

    // Hides every panel.
    void Init();
    // Shows the panel of `errorType`.
    void SetErropType(ErrorType errorType);

    // Layout: the panels, indexed by ErrorType value.
    std::vector<engine::Ref<engine::GameObject>> errors;
};
