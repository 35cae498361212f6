#pragma once
// Layout of a UI object inside its parent's rectangle, in canvas pixels
// (origin top left, y down). Anchors are fractions of the parent's rectangle
// ((0, 0) its top left, (1, 1) its bottom right); the pivot is a fraction of
// the object's own rectangle. The anchored position, the pivot's offset from
// the anchors' reference point, is the transform's local position (x, y), so
// moves, clips and transitions of the position work on UI objects unchanged;
// the transform's rotation (degrees, counter-clockwise on screen) and scale
// turn and scale the object about its pivot.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;

struct RectLayout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    // What an object without a RectTransform gets: its parent's whole rectangle.
    static RectLayout Stretch() {
        return {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f)};
    }
};

// Where an object is: the map from its own space (origin at its pivot) to
// canvas pixels, and its rectangle in its own space.
struct UiSpace {
    glm::mat3 toCanvas{1.0f};
    UiRect rect;

    glm::vec2 ToCanvas(glm::vec2 local) const;
    glm::vec2 ToLocal(glm::vec2 canvasPoint) const;
    bool Contains(glm::vec2 canvasPoint) const { return rect.Contains(ToLocal(canvasPoint)); }
    // The smallest canvas-aligned rectangle around the (possibly turned) rectangle.
    UiRect CanvasBounds() const;
};

// The own-space rectangle and the pivot's place in the parent's space of a
// layout placed in `parentRect` (the parent's own-space rectangle).
struct PlacedRect {
    UiRect rect;
    glm::vec2 pivotInParent{0.0f};
};
PlacedRect PlaceInParent(const RectLayout& layout, const UiRect& parentRect,
                         glm::vec2 anchoredPosition);

// The space of `child` given its parent's.
UiSpace ChildSpace(const UiSpace& parent, const GameObject& child);
// The same for a child not holding a canvas whose layout is known.
UiSpace ChildSpace(const UiSpace& parent, const GameObject& child, const RectLayout& layout);
// The space of an object under a canvas, found by walking up to the canvas.
// Objects outside any canvas are placed in a reference-size screen.
UiSpace SpaceOf(const GameObject& object);
// The canvas an object is drawn on (the nearest one above it, or its own).
Canvas* CanvasOf(const GameObject& object);

class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    RectLayout Layout() const { return {anchorMin, anchorMax, pivot, sizeDelta}; }

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // Changes the size delta so that the rectangle has `size` pixels.
    void SetSize(glm::vec2 size);

    UiRect rect() const { return SpaceOf(gameObject()).rect; }
    UiSpace space() const { return SpaceOf(gameObject()); }
    // The pivot in canvas pixels, and placing the pivot at a canvas point
    // (what "UI world space" means for this game).
    glm::vec2 canvasPosition() const;
    void SetCanvasPosition(glm::vec2 canvasPoint);
};

}  // namespace engine
