/*
 * Turns a pointer position or a plain number into a value within limits and mirrors it in the
 * anchors or fill amount of two rectangles. Presses and drags become a fraction of the slide area,
 * which passes through SetNormalizedValue and SetValue to SetValueWithoutNotify, where it is
 * cleaned, stored and shown. Listeners hear of it only after the visuals have been updated.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// The value field is private so that every change goes through SetValue.
struct SliderFields {
    static constexpr auto value = &Slider::m_value;
};

namespace {

const TypeRegistration<Slider> sliderType("Slider", [](auto& t) {
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("direction", &Slider::direction);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("interactable", &Slider::interactable);
    t.Field("value", SliderFields::value);
});

int Axis(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
// Right-to-left and bottom-to-top run against the canvas axes.
bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::BottomToTop;
}

}  // namespace

float Slider::Clean(float v) const {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float before = m_value;
    SetValueWithoutNotify(v);
    // The comparison uses the cleaned value, so asking for 5 when the value already sits at a
    // maximum of 1 emits nothing.
    if (m_value != before) onValueChanged.Emit(m_value);
}

void Slider::SetValueWithoutNotify(float v) {
    m_value = Clean(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Both differences keep their sign, so swapped limits work too: from 10 to 0, a value of 2.5
    // gives -7.5 / -10 = 0.75.
    return std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * normalized);
}

void Slider::Awake() {
    // The registered field writes m_value directly, so it is cleaned and shown here, without
    // telling listeners.
    SetValueWithoutNotify(m_value);
}

bool Slider::AcceptsPress() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void Slider::OnPointerDown(const PointerEventData& event) {
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    SetFromPointer(event.position);
}

void Slider::SetFromPointer(glm::vec2 canvasPoint) {
    const GameObject* area = &gameObject();
    if (RectTransform* slide = handleRect ? handleRect.Get() : fillRect.Get()) {
        if (slide->gameObject().parent()) area = slide->gameObject().parent();
    }
    const UiSpace space = SpaceOf(*area);
    const glm::vec2 local = space.ToLocal(canvasPoint);
    const int axis = Axis(direction);
    const float size = space.rect.size[axis];
    // An area without length would divide by zero, so the value stays as it was.
    if (size <= 0.0f) return;
    float t = std::clamp((local[axis] - space.rect.position[axis]) / size, 0.0f, 1.0f);
    // The fraction is measured along the canvas axis: bottom to top, a press 50 down an area 200
    // high gives 0.25, which becomes 0.75.
    if (Reversed(direction)) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const int axis = Axis(direction);
    const bool reversed = Reversed(direction);
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        auto* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            image->fillAmount = n;
        } else {
            // Reversed, the fill grows from the far edge: at 0.25 it spans 0.75 to 1. The other
            // axis keeps its anchors.
            fill->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
            fill->anchorMax[axis] = reversed ? 1.0f : n;
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed ? 1.0f - n : n;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

}  // namespace engine
