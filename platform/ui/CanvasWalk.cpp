#include "platform/ui/CanvasWalk.h"

#include <algorithm>
#include <ranges>

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"

namespace engine {

namespace {

void ApplyGroups(UiNode& node) {
    for (const CanvasGroup* group : node.object->GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        node.alpha *= group->alpha;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    }
}

void Walk(const UiNode& node, const std::function<void(const UiNode&)>& visit) {
    visit(node);
    std::optional<UiRect> clip = node.clip;
    if (const Mask* mask = node.object->GetComponent<Mask>(); mask && mask->enabled()) {
        const UiRect bounds = node.space.CanvasBounds();
        clip = clip ? clip->Intersect(bounds) : bounds;
    }
    for (const auto& child : node.object->children()) {
        if (!child->activeSelf() || child->isDestroying() || child->GetComponent<Canvas>())
            continue;
        UiNode next{child.get(), ChildSpace(node.space, *child), clip, node.alpha,
                    node.blocksRaycasts};
        ApplyGroups(next);
        Walk(next, visit);
    }
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
        if (canvas->enabled()) canvases.push_back(canvas);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
    GameObject& root = canvas.gameObject();
    UiNode node{&root, SpaceOf(root), std::nullopt, 1.0f, true};
    ApplyGroups(node);
    Walk(node, visit);
}

std::vector<UiHit> RaycastAll(const Scene& scene, glm::vec2 screenPoint) {
    std::vector<UiHit> hits;
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder(scene);
    for (Canvas* canvas : std::ranges::reverse_view(canvases)) {
        const glm::vec2 point = canvas->ScreenToCanvas(screenPoint);
        std::vector<UiHit> onCanvas;
        WalkCanvas(*canvas, [&](const UiNode& node) {
            if (!node.blocksRaycasts || (node.clip && !node.clip->Contains(point))) return;
            for (Graphic* graphic : node.object->GetComponents<Graphic>()) {
                if (!graphic->enabled() || !graphic->raycastTarget) continue;
                if (node.space.Contains(point)) onCanvas.push_back({graphic, canvas, point});
            }
        });
        hits.insert(hits.end(), onCanvas.rbegin(), onCanvas.rend());
    }
    return hits;
}

}  // namespace engine
