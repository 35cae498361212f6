/*
 * Keeps the skip button in step with the fail screen: Init hides both, and Show raises the screen
 * through the base class before adding the button.
 */
#include "ui/play/UIResultFail.h"

#include "game/LayoutShow.h"
#include "platform/scene/Field.h"
#include "platform/ui/Button.h"

namespace {
const engine::TypeRegistration<UIResultFail> uiResultFailRegistration("UIResultFail", [](auto& t) {
    t.Field("m_gameResultFail", &UIResultFail::m_gameResultFail);
    t.Field("uiButtonSkipStageResult", &UIResultFail::uiButtonSkipStageResult);
});
}  // namespace

void UIResultFail::Init() {
    Hide();
    layoutshow::Show(uiButtonSkipStageResult, false);
}

void UIResultFail::Show() {
    UIScreen::Show();
    layoutshow::Show(uiButtonSkipStageResult, true);
}
