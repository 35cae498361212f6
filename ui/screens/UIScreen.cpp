/*
 * Puts a screen up or down through its panel's active flag; with no panel, Show and Hide do
 * nothing and IsShown is false.
 */
#include "ui/screens/UIScreen.h"

#include "platform/scene/GameObject.h"

void UIScreen::Show() {
    if (engine::GameObject* panel = Panel()) panel->SetActive(true);
}

void UIScreen::Hide() {
    if (engine::GameObject* panel = Panel()) panel->SetActive(false);
}

bool UIScreen::IsShown() const {
    const engine::GameObject* panel = Panel();
    return panel && panel->activeSelf();
}

engine::GameObject* UIScreen::Panel() const {
    return gameObjectPtr();
}
