#pragma once
// The stage's localised speech texts, placed on the play screen over the
// stage objects that speak them, until the result.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/assets/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "presentation/PresentationEnums.h"

class VantoroLocalizeText;

class UISpeechTexts : public engine::Component {
public:
    // A bubble (Text_Bubble) or a plain text (Text) of `keyword` over the
    // world point `pos`, belonging to `parent`.
    void SetLocalizeInGameText(LocalizeUITextType textType, engine::GameObject* parent,
                               const std::string& keyword, glm::vec3 pos);
    // Hides the texts of `parent`.
    void SetLocalizeInGameTextOff(engine::GameObject* parent);
    // Removes every text.
    void RemoveInGameTexts();

    const std::vector<engine::Ref<VantoroLocalizeText>>& InGameTextList() const {
        return inGameTextList;
    }

    // Layout.
    engine::Ref<engine::GameObject> trInGameText;
    engine::Asset<engine::PrefabAsset> item_InGameText;
    engine::Asset<engine::PrefabAsset> item_InGameTextBubble;
    // The HUD, whose buttons the bubbles keep clear of.
    engine::Ref<engine::GameObject> hud;

private:
    std::vector<engine::Ref<VantoroLocalizeText>> inGameTextList;
};
