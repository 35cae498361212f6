#pragma once
// The fail screen over the play screen, with its skip offer.

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/screens/UIScreen.h"

namespace engine {
class Button;
}  // namespace engine

class UIResultFail : public UIScreen {
public:
    // With the play screen: the screen and its skip hidden.
    void Init() override;
    // The screen comes up with its skip button.
    void Show() override;

    // Layout.
    engine::Ref<engine::GameObject> m_gameResultFail;
    engine::Ref<engine::Button> uiButtonSkipStageResult;

protected:
    engine::GameObject* Panel() const override { return m_gameResultFail.Get(); }
};
