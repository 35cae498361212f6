#pragma once
// One stage button of a stage list: its number, its stars, playable or
// locked, and marked when it is the stage the mode goes on with.

#include "game/LayoutShow.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UIStageGroupPopup;

class Item_Stage : public engine::Component {
public:
    void Awake() override;
    void SetInfo(int stageNo, UIStageGroupPopup& list);
    void StageItem_OnClick();

    int StageNo() const { return stageNo; }
    bool IsStageOn() const { return isStageOn; }
    bool IsCurrent() const { return layoutshow::IsShown(current); }

    // Layout.
    engine::Ref<engine::GameObject> stageOn;
    engine::Ref<engine::GameObject> stageOff;
    engine::Ref<engine::Text> text_StageNo;
    engine::Ref<engine::Text> text_StageNoOff;
    engine::Ref<engine::Image> image_SelectBg;
    engine::Ref<engine::GameObject> current;

private:
    engine::Ref<UIStageGroupPopup> list;
    int stageNo = 1;
    bool isStageOn = true;
};
