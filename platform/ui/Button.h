#pragma once
// A pressable widget. While held with the pointer over it, it shows its
// pressed look: a tint or a swapped picture on its target graphic, and its
// face (`content`) sinks by `pressedOffset` pixels over the bottom shade,
// which hides. A release over the button clicks it and runs the `onClick`
// listeners, added from code directly or by handler name (UiBindings.h).

#include <array>
#include <glm/vec4.hpp>
#include <string>

#include "platform/animation/NamedEnumField.h"
#include "platform/base/Signal.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class Graphic;

enum class ButtonTransition { None, ColorTint, SpriteSwap };

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Ref<Graphic> targetGraphic;  // defaults to the first graphic on the object
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Asset<Texture> pressedSprite;
    float pressedOffset = 0.0f;  // canvas pixels the face sinks while pressed
    Ref<GameObject> content;     // the face that sinks; defaults to the target graphic's object
    Ref<GameObject> shade;       // hidden while pressed
    // The name the layout gives the button's action ("RetryStage_OnClick").
    std::string handler;

    Signal<> onClick;

    bool isPressed() const { return m_pressed; }
    // Interactable, and no group above forbids it.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    // Clicks as a release over it would (also for tests and tools).
    void Click();

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    bool AcceptsPress() const override { return isActiveAndEnabled() && IsInteractable(); }
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerMove(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

private:
    void SetPressedLook(bool pressed);
    void ApplyRestingLook();
    Graphic* target() const;

    bool m_held = false;
    bool m_pressed = false;
    float m_appliedOffset = 0.0f;
    Asset<Texture> m_normalSprite;
};

template <>
struct EnumNames<ButtonTransition> {
    static constexpr std::array names{"None", "ColorTint", "SpriteSwap"};
};
template <>
struct FieldTraits<ButtonTransition> : NamedEnumTraits<ButtonTransition> {};

}  // namespace engine
