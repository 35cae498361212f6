#pragma once
// A fixed text of the base room's screens in the player's language: the
// text on the same object shows `keyword`'s string each time it is shown.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Field.h"

class BaseRoomLabel : public engine::Component {
public:
    std::string keyword;

    void OnEnable() override;
};
