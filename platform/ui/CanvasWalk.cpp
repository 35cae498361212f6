/*
 * Walks a canvas's object tree depth first, handing a callback one node per object with the state
 * it inherits. Scan gathers an object's components into Parts, Walk combines these with the
 * parent's node and recurses, and WalkCanvas seeds the recursion from the canvas's own object.
 * RaycastAll is a user of the walk: it collects hits in drawing order for each canvas and reverses
 * them. Spaces are passed down from parent to child, so they are not worked out from the root
 * again for each object.
 */
#include "platform/ui/CanvasWalk.h"

#include <typeinfo>

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"

namespace engine {

namespace {

// What the walk needs of one object, found in one pass over its components.
// The layout kinds are final classes, so their exact type names them and
// only graphics (which games may extend) need a cast.
struct Parts {
    const RectTransform* rect = nullptr;
    bool mask = false;
    bool canvas = false;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::vector<Graphic*> graphics;
};

Parts Scan(const GameObject& object) {
    Parts parts;
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        if (c->isDestroying()) continue;
        const std::type_info& type = typeid(*c);
        // RectTransform and Canvas are matched before the enabled test: layout holds even when the
        // component is disabled, and a disabled canvas still cuts its subtree out of the canvas
        // above.
        if (type == typeid(RectTransform)) {
            parts.rect = static_cast<const RectTransform*>(c);
        } else if (type == typeid(Canvas)) {
            parts.canvas = true;
        } else if (!c->enabled()) {
            continue;
        } else if (type == typeid(Mask)) {
            parts.mask = true;
        } else if (type == typeid(CanvasGroup)) {
            const auto* group = static_cast<const CanvasGroup*>(c);
            // Several groups on one object combine: alphas multiply, and one that lets pointers
            // through is enough to do so for the subtree.
            parts.alpha *= group->alpha;
            parts.blocksRaycasts = parts.blocksRaycasts && group->blocksRaycasts;
        } else if (auto* graphic = dynamic_cast<Graphic*>(c)) {
            parts.graphics.push_back(graphic);
        }
    }
    return parts;
}

void Walk(const UiNode& node, bool masks, const std::function<void(const UiNode&)>& visit) {
    // The visit comes before the mask is applied, so a mask clips the children but not graphics on
    // its own object.
    visit(node);
    std::optional<UiRect> clip = node.clip;
    if (masks) {
        const UiRect bounds = node.space.CanvasBounds();
        // Nested masks narrow the clip to their overlap; a mask never widens what an outer one
        // allows.
        clip = clip ? clip->Intersect(bounds) : bounds;
    }
    for (const auto& child : node.object->children()) {
        // Skipping here drops the whole subtree, so objects under an inactive parent are not
        // visited even if active themselves.
        if (!child->activeSelf() || child->isDestroying()) continue;
        Parts parts = Scan(*child);
        if (parts.canvas) continue;  // drawn as a canvas of its own
        const RectLayout layout = parts.rect ? parts.rect->Layout() : RectLayout::Stretch();
        const UiNode next{child.get(),
                          ChildSpace(node.space, *child, layout),
                          clip,
                          node.alpha * parts.alpha,
                          node.blocksRaycasts && parts.blocksRaycasts,
                          std::move(parts.graphics)};
        Walk(next, parts.mask, visit);
    }
}

}  // namespace

void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
    GameObject& root = canvas.gameObject();
    Parts parts = Scan(root);
    UiNode node;
    node.object = &root;
    // The root holds a canvas, so this gives the full canvas rectangle even when the object is
    // nested under another canvas.
    node.space = SpaceOf(root);
    node.alpha = parts.alpha;
    node.blocksRaycasts = parts.blocksRaycasts;
    node.graphics = std::move(parts.graphics);
    Walk(node, parts.mask, visit);
}

std::vector<UiHit> RaycastAll(const Scene& scene, glm::vec2 screenPoint) {
    std::vector<UiHit> hits;
    const std::vector<Canvas*> bottomFirst = Canvas::InDrawOrder(scene);
    const std::vector<Canvas*> topFirst(bottomFirst.rbegin(), bottomFirst.rend());
    for (Canvas* canvas : topFirst) {
        const glm::vec2 point = canvas->ScreenToCanvas(screenPoint);
        std::vector<UiHit> onCanvas;
        WalkCanvas(*canvas, [&](const UiNode& node) {
            // Opacity is not tested, so a graphic faded to zero is still hit unless a group above
            // stops blocking raycasts.
            if (node.graphics.empty() || !node.blocksRaycasts ||
                (node.clip && !node.clip->Contains(point)))
                return;
            if (!node.space.Contains(point)) return;
            for (Graphic* graphic : node.graphics) {
                if (graphic->raycastTarget) onCanvas.push_back({graphic, canvas, point});
            }
        });
        // The walk goes bottom to top, so reversing each canvas's hits puts the topmost first,
        // including among several graphics on one object.
        hits.insert(hits.end(), onCanvas.rbegin(), onCanvas.rend());
    }
    return hits;
}

}  // namespace engine
