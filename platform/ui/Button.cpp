/*
 * Turns pointer events into a click signal and switches between a pressed and a resting look.
 * m_held records that a press began here, while m_pressed records that the pressed look is
 * showing; sliding off the button ends the second but not the first. SetPressedLook acts only on a
 * change, so each press is undone exactly once. ApplyRestingLook does nothing while the button is
 * pressed.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace engine {

namespace {
const TypeRegistration<Button> buttonType("Button", [](auto& t) {
    t.Field("interactable", &Button::interactable);
    t.Field("transition", &Button::transition);
    t.Field("targetGraphic", &Button::targetGraphic);
    t.Field("normalColor", &Button::normalColor);
    t.Field("pressedColor", &Button::pressedColor);
    t.Field("disabledColor", &Button::disabledColor);
    t.Field("pressedSprite", &Button::pressedSprite);
    t.Field("pressedOffset", &Button::pressedOffset);
    t.Field("content", &Button::content);
    t.Field("shade", &Button::shade);
    t.Field("handler", &Button::handler);
});
}  // namespace

bool Button::IsInteractable() const {
    return interactable && GroupsAllowInteraction(gameObject());
}

void Button::SetInteractable(bool value) {
    interactable = value;
    // The pressed look has to go first, or the disabled tint below would be skipped.
    if (!value) SetPressedLook(false);
    ApplyRestingLook();
}

// Asked again at the click, since the button may have been disabled between press and release.
void Button::Click() {
    if (AcceptsPress()) onClick.Emit();
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    // Needs targetGraphic settled first, as the face falls back to that graphic's object.
    if (!content && targetGraphic) content = &targetGraphic->gameObject();
    ApplyRestingLook();
}

void Button::LateUpdate() {
    // Checked each frame because nothing here is told when a group above starts or stops allowing
    // interaction.
    if (!m_pressed) ApplyRestingLook();
}

void Button::OnDisable() {
    // Forgets the press as well, so a button shown again doesn't sink under a pointer that merely
    // moves over it.
    m_held = false;
    SetPressedLook(false);
}

void Button::OnPointerDown(const PointerEventData& /*event*/) {
    m_held = true;
    SetPressedLook(true);
}

void Button::OnPointerMove(const PointerEventData& event) {
    SetPressedLook(m_held && event.over);
}

void Button::OnPointerUp(const PointerEventData& /*event*/) {
    m_held = false;
    SetPressedLook(false);
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    Click();
}

Graphic* Button::target() const {
    return targetGraphic.Get();
}

void Button::SetPressedLook(bool pressed) {
    // Without this return, a repeated press would save the pressed picture as the normal one.
    if (pressed == m_pressed) return;
    m_pressed = pressed;
    Graphic* graphic = target();
    auto* image = dynamic_cast<Image*>(graphic);
    if (transition == ButtonTransition::SpriteSwap && image && pressedSprite) {
        if (pressed) m_normalSprite = image->sprite;
        image->sprite = pressed ? pressedSprite : m_normalSprite;
    }
    if (transition == ButtonTransition::ColorTint && graphic) {
        graphic->stateTint = pressed ? pressedColor : normalColor;
    }
    // The face moves by the difference, so whatever placed it meanwhile is kept.
    if (GameObject* face = content.Get()) {
        const float offset = pressed ? pressedOffset : 0.0f;
        glm::vec3 p = face->transform().localPosition();
        // With a pressedOffset of -4, a face at y 10 goes to 6. If a layout moves it to 16
        // meanwhile, release adds 4 and leaves it at 20.
        p.y += offset - m_appliedOffset;
        face->transform().SetLocalPosition(p);
        m_appliedOffset = offset;
    }
    if (GameObject* under = shade.Get()) under->SetActive(!pressed);
    // Runs after m_pressed is cleared, and swaps the normal tint for the disabled one if
    // interaction was forbidden during the press.
    if (!pressed) ApplyRestingLook();
}

void Button::ApplyRestingLook() {
    if (m_pressed || transition != ButtonTransition::ColorTint) return;
    if (Graphic* graphic = target())
        graphic->stateTint = IsInteractable() ? normalColor : disabledColor;
}

}  // namespace engine
