/*
 * Computes where UI objects lie. A UiSpace pairs an object's rectangle with its map to canvas
 * pixels; SpaceOf climbs to the nearest canvas or the topmost object, then ChildSpace applies each
 * layout and transform on the way back down. Nothing is cached, so rect(), space() and the canvas
 * position getter repeat that climb on each call and reflect changes at once. The setters work
 * backwards from the computed space to the stored size delta or local position.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Affine2D.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {

const TypeRegistration<RectTransform> rectTransformType("RectTransform", [](auto& t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
});

RectLayout LayoutOf(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    return rect ? rect->Layout() : RectLayout::Stretch();
}

// Canvas pixels have y down, so a turn that reads counter-clockwise on
// screen is a negative angle in these axes.
glm::mat3 LocalToParent(const Transform& t, glm::vec2 pivotInParent) {
    const float radians = -glm::radians(t.localAngleZ());
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    glm::mat3 turn(1.0f);
    turn[0] = glm::vec3(c, s, 0.0f);
    turn[1] = glm::vec3(-s, c, 0.0f);
    const glm::vec3 scale = t.localScale();
    // Read right to left: scale, then turn, both about the pivot at the local origin, then move
    // the pivot to its place in the parent.
    return Translation2D(pivotInParent) * turn * Scale2D(glm::vec2(scale.x, scale.y));
}

UiSpace RootSpace(const GameObject& root) {
    const auto* canvas = root.GetComponent<Canvas>();
    const glm::vec2 size =
        canvas ? canvas->size() : glm::vec2(Input::REFERENCE_WIDTH, Input::REFERENCE_HEIGHT);
    // The identity map puts the origin at the top left corner, and the root's own position,
    // rotation and scale are left out.
    return {glm::mat3(1.0f), UiRect{glm::vec2(0.0f), size}};
}

}  // namespace

glm::vec2 UiSpace::ToCanvas(glm::vec2 local) const {
    return ApplyPoint(toCanvas, local);
}

glm::vec2 UiSpace::ToLocal(glm::vec2 canvasPoint) const {
    return ApplyPoint(glm::inverse(toCanvas), canvasPoint);
}

UiRect UiSpace::CanvasBounds() const {
    // All four corners are needed, because after a turn any of them can be the outermost one.
    const glm::vec2 corners[] = {
        rect.min(), {rect.max().x, rect.min().y}, rect.max(), {rect.min().x, rect.max().y}};
    glm::vec2 lo(INFINITY);
    glm::vec2 hi(-INFINITY);
    for (glm::vec2 corner : corners) {
        const glm::vec2 p = ToCanvas(corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

// The size is the span between the anchors plus the size delta, and the rectangle is laid out
// around the pivot as origin. In a parent 200 wide, anchors at 0 and 1 with a delta of -20 give a
// width of 180; with the pivot at 0.5 and no offset it runs from -90 to 90, leaving 10 on each
// side.
PlacedRect PlaceInParent(const RectLayout& layout, const UiRect& parentRect,
                         glm::vec2 anchoredPosition) {
    const glm::vec2 anchorLo = parentRect.PointAt(layout.anchorMin);
    const glm::vec2 anchorHi = parentRect.PointAt(layout.anchorMax);
    const glm::vec2 size = anchorHi - anchorLo + layout.sizeDelta;
    const glm::vec2 pivot = anchorLo + (anchorHi - anchorLo) * layout.pivot + anchoredPosition;
    return {UiRect{-layout.pivot * size, size}, pivot};
}

UiSpace ChildSpace(const UiSpace& parent, const GameObject& child) {
    // A nested canvas starts a fresh space and takes nothing from its parent. The overload with a
    // given layout makes no such check, so its callers must rule canvases out first.
    if (child.GetComponent<Canvas>()) return RootSpace(child);
    return ChildSpace(parent, child, LayoutOf(child));
}

UiSpace ChildSpace(const UiSpace& parent, const GameObject& child, const RectLayout& layout) {
    const Transform& t = child.transform();
    const PlacedRect placed =
        PlaceInParent(layout, parent.rect, glm::vec2(t.localPosition().x, t.localPosition().y));
    // The child's map is applied first and the parent's last, so turns and scales above the object
    // carry down to it.
    return {parent.toCanvas * LocalToParent(t, placed.pivotInParent), placed.rect};
}

UiSpace SpaceOf(const GameObject& object) {
    const GameObject* parent = object.parent();
    if (!parent || object.GetComponent<Canvas>()) return RootSpace(object);
    return ChildSpace(SpaceOf(*parent), object);
}

Canvas* CanvasOf(const GameObject& object) {
    return object.GetComponentInParent<Canvas>();
}

glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // The layout uses x and y alone, so z is carried over unchanged.
    const float z = transform().localPosition().z;
    transform().SetLocalPosition(glm::vec3(position, z));
}

void RectTransform::SetSize(glm::vec2 size) {
    // Size and delta differ by the anchor span, which stays fixed, so adding the difference is
    // enough: a width of 180 with a delta of -20 becomes 200 with a delta of 0.
    sizeDelta += size - rect().size;
}

glm::vec2 RectTransform::canvasPosition() const {
    // The pivot is the origin of the object's own space.
    return space().ToCanvas(glm::vec2(0.0f));
}

void RectTransform::SetCanvasPosition(glm::vec2 canvasPoint) {
    const GameObject* parent = gameObject().parent();
    if (!parent) {
        SetAnchoredPosition(canvasPoint);
        return;
    }
    // The pivot moves one for one with the anchored position in the parent's space.
    const glm::vec2 inParent = SpaceOf(*parent).ToLocal(canvasPoint);
    const glm::vec2 now = SpaceOf(*parent).ToLocal(canvasPosition());
    // Moving by a difference leaves anchors and pivot out of the sum. Under a parent scaled by 2,
    // a target 20 canvas pixels away shifts the anchored position by 10.
    SetAnchoredPosition(anchoredPosition() + inParent - now);
}

}  // namespace engine
