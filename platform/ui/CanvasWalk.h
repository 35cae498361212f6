#pragma once
// Visits a canvas's objects in drawing order (parents before children,
// siblings in order, so later ones are on top) with what each inherits:
// its space, the clip of the masks above it, the alpha of the groups above
// it and whether pointers may hit it. Drawing and hit testing share this
// walk, so what is seen on top is what a pointer hits first.

#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;
class Graphic;
class Scene;

struct UiNode {
    GameObject* object = nullptr;
    UiSpace space;
    std::optional<UiRect> clip;  // canvas pixels
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::vector<Graphic*> graphics;  // the enabled graphics on the object
};

void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit);

struct UiHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    glm::vec2 canvasPoint{0.0f};
};
// Every graphic under a point of the screen (reference pixels), top first.
std::vector<UiHit> RaycastAll(const Scene& scene, glm::vec2 screenPoint);

}  // namespace engine
