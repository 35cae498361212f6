#pragma once
// The stage list of one mode: a page per group of the mode's stages, in
// table order, one under the other in a scrolling list. The pages are made
// when the list opens and removed when it closes; a stage chosen from it
// plays, and leaving that stage comes back to this list.

#include <glm/vec2.hpp>
#include <vector>

#include "platform/assets/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
class Item_Group;

class UIStageGroupPopup : public engine::Component {
public:
    void Awake() override;
    void OnDisable() override;

    void Open(int mode);
    void SetStageList();
    void RefreshStageList();
    void SelectStage(int stageNo);
    void Close_OnClick();

    int StageMode() const { return stageMode; }
    const std::vector<engine::Ref<Item_Group>>& Groups() const { return item_Groups; }

    // Layout.
    engine::Ref<engine::Text> text_Title;
    engine::Ref<engine::Text> text_StageCount;
    engine::Ref<engine::Text> text_StarCount;
    engine::Ref<engine::RectTransform> tr_content;
    engine::Asset<engine::PrefabAsset> item_Group;
    // Canvas pixels from one page's top to the next one's.
    float pageSpacing = 700.0f;

private:
    std::vector<engine::Ref<Item_Group>> item_Groups;
    int stageMode = 1;
};
