#pragma once
// One of the short error panels, chosen by ErrorType, its text in the
// player's language. A panel with a clip player replays its clip and stays
// up until the clip (or the player) closes it; a plain panel hides itself a
// second later.

#include <string>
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

    // Layout: the panels, indexed by ErrorType value, and the string-file
    // keyword of each panel's text in the same order (a panel without one
    // keeps the layout's wording).
    std::vector<engine::Ref<engine::GameObject>> errors;
    std::vector<std::string> keywords;
};
