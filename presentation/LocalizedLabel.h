#pragma once
// A fixed word of a layout ("Shop", "Sound") in the player's language: the
// text on the same object gets the keyword's text each time it is shown.

#include <string>

#include "platform/scene/Component.h"

class LocalizedLabel : public engine::Component {
public:
    void OnEnable() override;

    std::string keyword;  // scene value
};
