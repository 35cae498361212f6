#pragma once
// What puts a stage's localised texts on screen (the UI root, which hands
// them to the play screen). The UI root provides itself as
// engine::Service<LocalizeUITextHost>; a run without one shows no stage texts.

#include <glm/glm.hpp>
#include <string>

#include "platform/scene/GameObject.h"
#include "presentation/PresentationEnums.h"

class LocalizeUITextHost {
public:
    virtual ~LocalizeUITextHost() = default;

    // Shows the text of `keyword` at the world position `pos` for the marker `parent`.
    virtual void SetLocalizeUITextOn(LocalizeUITextType textType, engine::GameObject& parent,
                                     const std::string& keyword, glm::vec3 pos) = 0;
    // Hides every text shown for `parent`.
    virtual void SetLocalizeUITextOff(engine::GameObject& parent) = 0;
};
