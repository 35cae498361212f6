#pragma once
// After the last stage of a group: the cleared group's picture and the
// next one's ("coming soon" after the last group). Its buttons go to the
// mode's stage list or on with the popups after the clear.

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/screens/UIPopup.h"

namespace engine {
class Image;
}  // namespace engine

class UIGroupClearPopup : public UIPopup {
public:
    static constexpr const char* COMING_SOON = "Group_ComingSoon";

    void Awake() override;
    // Set up each time the play screen shows it.
    void OnEnable() override;
    void Init() override;
    void OnBack() override { Close_OnClick(); }
    void Mode_OnClick();
    void Close_OnClick();

    // Layout.
    engine::Ref<engine::Image> image_Current;
    engine::Ref<engine::Image> image_Next;
    engine::Ref<engine::GameObject> commingSoon;
};
