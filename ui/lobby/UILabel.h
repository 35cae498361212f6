#pragma once
// A fixed word of a layout ("Play", "Inventory") written in the player's
// language into the text on its object whenever it comes on screen.

#include <string>

#include "platform/scene/Component.h"

class UILabel : public engine::Component {
public:
    void OnEnable() override;

    std::string keyword;  // layout
};
