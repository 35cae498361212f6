#pragma once
// Marks a spot in a stage where a localised text (a hostage's call for help,
// a hint) is shown while the stage plays. The stage switches every marker on
// when it starts.

#include <string>

#include "platform/scene/Component.h"
#include "presentation/PresentationEnums.h"

class LocalizeUIText : public engine::Component {
public:
    // Asks the screen to show the keyword's text at the marker's world
    // position; nothing without a keyword.
    void ActiveOn();
    // Asks the screen to remove it again.
    void ActiveOff();

    // Scene values.
    LocalizeUITextType textType = LocalizeUITextType::Text;
    std::string keyword;
};
