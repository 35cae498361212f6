/*
 * Declares the list popup and its button, which refer to each other: the popup keeps the buttons
 * it spawned, and a button keeps its stage number and its popup. SetInfo has to run before a click
 * counts.
 */
#pragma once
// Debug: the list of test stages, each played by its number alone.

#include <glm/vec2.hpp>
#include <vector>

#include "platform/assets/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Text;
}  // namespace engine
class UIStageTestPopup;

class Item_TestStage : public engine::Component {
public:
    void Awake() override;
    void SetInfo(int stageNo, UIStageTestPopup& list);
    void StageItem_OnClick();
    int StageNo() const { return stageNo; }

    engine::Ref<engine::Text> text_StageNo;  // layout

private:
    // Empty until SetInfo; a click then still sets the stage but has no list to hide.
    engine::Ref<UIStageTestPopup> list;
    int stageNo = 1;
};

class UIStageTestPopup : public engine::Component {
public:
    void Awake() override;
    void Open();
    void SetStageList();
    void SelectStage();
    void Close_OnClick();
    const std::vector<engine::Ref<Item_TestStage>>& Stages() const { return item_Stages; }

    // Layout.
    engine::Ref<engine::GameObject> tr_content;
    // The prefab's own object must carry an Item_TestStage, or its button is not listed.
    engine::Asset<engine::PrefabAsset> item_TestStage;
    int columns = 5;
    glm::vec2 firstCell{0.0f};
    glm::vec2 cellSpacing{190.0f, 190.0f};

private:
    std::vector<engine::Ref<Item_TestStage>> item_Stages;
};
