#pragma once
// What a scripted player taps to get on after a clear, and where a tap hits
// a widget. Shared by the scripted sessions, so that a popup the chain after
// a clear gains is taught to all of them at once.

#include <glm/vec2.hpp>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIPlay.h"

namespace coretest {

// The widget's centre on the screen, in reference coordinates.
inline glm::vec2 TapPoint(const engine::GameObject& widget) {
    const engine::Canvas* canvas = engine::CanvasOf(widget);
    return canvas ? canvas->CanvasToScreen(engine::SpaceOf(widget).CanvasBounds().center())
                  : glm::vec2(-1.0f);
}

// The button of the chain after a clear that is up, topmost first, or none:
// the shop offered after some clears is closed (its closing brings the gold
// offer, which going on declines); the rating asked for after the first
// clear is closed; a reward reached on the clear track is declined (a session
// keeps to the gold and stars of the shipped inputs); then the clear
// screen's next, in either layout.
inline const engine::GameObject* ClearChainButton(const UIPlay& play) {
    const engine::GameObject* ui = play.gameObject().parent();
    const engine::GameObject* shopClose = ui ? ui->Find("UIShopPopup/Panel/Close") : nullptr;
    if (shopClose && shopClose->activeInHierarchy()) return shopClose;
    for (const char* path : {"UIRatePopup/Panel/Close", "ClearRewardInfo/Panel/NoThanks",
                             "ResultClear/Panel/Next", "ResultClear/Panel/NextOld"}) {
        const engine::GameObject* button = play.gameObject().Find(path);
        if (button && button->activeInHierarchy()) return button;
    }
    return nullptr;
}

}  // namespace coretest
