#pragma once
// A value between a minimum and a maximum shown by a fill and a handle, set
// by pressing or dragging along the slide area (the handle's parent, else
// the fill's, else the slider's own rectangle). The fill's anchors follow
// the value, or its fill amount when the fill is a filled image.

#include <array>

#include "platform/animation/NamedEnumField.h"
#include "platform/base/Signal.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

class Slider : public Component, public PointerHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool interactable = true;

    Signal<float> onValueChanged;

    float value() const { return m_value; }
    // Clamps (and rounds for whole numbers), moves the fill and the handle,
    // and tells the listeners when the value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void Awake() override;

    bool AcceptsPress() const override;
    bool AcceptsDrag() const override { return AcceptsPress(); }
    bool DragsAtOnce() const override { return true; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    friend struct SliderFields;

    float Clean(float value) const;
    void UpdateVisuals();
    void SetFromPointer(glm::vec2 canvasPoint);

    float m_value = 0.0f;
};

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array names{"LeftToRight", "RightToLeft", "TopToBottom", "BottomToTop"};
};
template <>
struct FieldTraits<SliderDirection> : NamedEnumTraits<SliderDirection> {};

}  // namespace engine
