#pragma once
// One page of a stage list: the stages of one group on the group's
// background, in rows of `columns` buttons.

#include <glm/vec2.hpp>
#include <vector>

#include "platform/assets/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class Item_Stage;
class UIStageGroupPopup;

class Item_Group : public engine::Component {
public:
    // The first call makes the page's buttons; later ones refresh them.
    void SetInfo(int groupNo, UIStageGroupPopup& list);

    int GroupNo() const { return groupNo; }
    const std::vector<engine::Ref<Item_Stage>>& Stages() const { return item_Stages; }

    // Layout.
    engine::Ref<engine::Image> image_Bg;
    engine::Ref<engine::Text> text_GroupNo;
    engine::Ref<engine::GameObject> tr_content;
    engine::Asset<engine::PrefabAsset> item_Stage;
    int columns = 5;
    glm::vec2 firstCell{0.0f};  // where the first button goes
    glm::vec2 cellSpacing{190.0f, 190.0f};

private:
    std::vector<engine::Ref<Item_Stage>> item_Stages;
    int groupNo = 1;
};
