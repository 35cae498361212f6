#pragma once
// What a widget implements to take pointers. The router hands a press to the
// first handler on the hit object or above it that accepts presses, and a
// drag to the first one that accepts drags, which need not be the same (a
// button inside a scroll list: the list takes the drag and the button's
// press ends without a click).

#include <glm/vec2.hpp>

namespace engine {

class Canvas;

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 screenPosition{0.0f};  // reference pixels
    glm::vec2 position{0.0f};        // canvas pixels of the handler's canvas
    glm::vec2 pressPosition{0.0f};   // canvas pixels where the press began
    glm::vec2 delta{0.0f};           // canvas pixels moved since the last event
    bool over = false;               // the pointer is over the pressed widget now
    Canvas* canvas = nullptr;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool AcceptsPress() const { return false; }
    virtual bool AcceptsDrag() const { return false; }
    // Widgets that follow the finger at once (a slider) start dragging on
    // the press instead of after the pointer has moved a little.
    virtual bool DragsAtOnce() const { return false; }

    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    // The pressed pointer moved without a drag being started.
    virtual void OnPointerMove(const PointerEventData& /*event*/) {}
    // The press ended: released, or taken over by a drag elsewhere.
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    // Released over the widget it was pressed on.
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

}  // namespace engine
