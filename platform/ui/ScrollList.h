#pragma once
// A scrolling list: its content (a child, usually under a masked viewport)
// follows drags along one axis, keeps moving after a fling and slows down.
// Its ends are soft: a drag past one stretches less and less the further it
// goes, and a drag let go or a fling that runs past one springs back to it,
// so the content comes to rest without leaving the viewport's rectangle
// empty at either end (content shorter than the viewport rests at its
// start). Runs on real time, so lists scroll while the game is paused.

#include <array>

#include "platform/animation/NamedEnumField.h"
#include "platform/base/Signal.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class RectTransform;

enum class ScrollDirection { Vertical, Horizontal };

class ScrollList : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // defaults to the list's own rectangle
    ScrollDirection direction = ScrollDirection::Vertical;
    bool inertia = true;
    // The share of its speed a fling keeps after one second.
    float decelerationRate = 0.135f;
    // About the seconds the content takes to spring back to an end.
    float elasticity = 0.1f;

    Signal<float> onValueChanged;  // the normalised position

    // Canvas pixels per second along the axis.
    float velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = 0.0f; }
    bool isDragging() const { return m_dragging; }
    // 0 at the start (top or left), 1 at the end; 0 when nothing can scroll.
    float normalizedPosition() const;
    void SetNormalizedPosition(float position);

    void LateUpdate() override;

    bool AcceptsDrag() const override { return isActiveAndEnabled() && content; }
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

private:
    int axis() const { return direction == ScrollDirection::Vertical ? 1 : 0; }
    // How far the content may travel, and where it is within that.
    struct Travel {
        float range = 0.0f;   // canvas pixels the content can move
        float offset = 0.0f;  // how far it has moved from the start
    };
    Travel Measure() const;
    // Puts the content `offset` pixels from its start, past the ends too.
    void MoveTo(float offset);
    // How far a drag `over` pixels past an end shows: less the further it goes.
    float Stretch(float over) const;
    // Eases the content back toward the end it is past.
    void SpringBack(const Travel& travel, float dt);

    bool m_dragging = false;
    // Where the finger has taken the content, before the ends' stretch.
    float m_dragOffset = 0.0f;
    float m_velocity = 0.0f;
    float m_dragMoved = 0.0f;  // since the last LateUpdate
};

template <>
struct EnumNames<ScrollDirection> {
    static constexpr std::array names{"Vertical", "Horizontal"};
};
template <>
struct FieldTraits<ScrollDirection> : NamedEnumTraits<ScrollDirection> {};

}  // namespace engine
