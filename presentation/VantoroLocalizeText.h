#pragma once
// Writes the localised text of a keyword, once, into a text object of the
// play screen (a UI text or a text in the world).

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class VantoroLocalizeText : public engine::Component {
public:
    // Nothing once localised; an empty keyword is logged and leaves it open
    // for a later call.
    void Localize(const std::string& keyword);
    bool IsLocalized() const { return localized; }

    engine::Ref<engine::GameObject> textComponent;  // carries the text (scene value)
    engine::Ref<engine::GameObject> parent;         // the stage marker it belongs to

private:
    bool localized = false;
};
