/*
 * Keeps a registry of live canvases and works out how each one maps to the reference screen. The
 * constructor enters a canvas in the shared list and the destructor takes it out through the slot
 * stored at entry. InDrawOrder filters and sorts that list afresh on each call, while scale and
 * size are computed from the public fields, so changes to them need no refresh step.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <tuple>

#include "platform/input/Input.h"
#include "platform/render/LiveList.h"
#include "platform/scene/Field.h"

namespace engine {

namespace {
const TypeRegistration<Canvas> canvasType("Canvas", [](auto& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("scaleFactor", &Canvas::scaleFactor);
    t.Field("sortOrder", &Canvas::sortOrder);
});

// Kept as canvases are made and destroyed, so pointer routing and drawing
// do not search the whole scene (world objects included) for them.
LiveList<Canvas>& Canvases() {
    static LiveList<Canvas> canvases;
    return canvases;
}

}  // namespace

Canvas::Canvas() {
    Canvases().Add(this, m_slot);
}

Canvas::~Canvas() {
    Canvases().Remove(m_slot);
}

std::vector<Canvas*> Canvas::InDrawOrder(const Scene& scene) {
    std::vector<Canvas*> found;
    for (Canvas* canvas : Canvases().members()) {
        // A canvas is listed from its construction on, so the object test comes first and scene()
        // is asked only of a canvas that has one.
        if (canvas->gameObjectPtr() && &canvas->scene() == &scene && canvas->isActiveAndEnabled()) {
            found.push_back(canvas);
        }
    }
    std::sort(found.begin(), found.end(), [](const Canvas* a, const Canvas* b) {
        // std::sort is not stable; the instance ID settles equal sort orders, so the result does
        // not depend on list order.
        return std::make_tuple(a->sortOrder, a->GetInstanceID()) <
               std::make_tuple(b->sortOrder, b->GetInstanceID());
    });
    return found;
}

float Canvas::scale() const {
    // The tighter axis wins: a 2160×1920 resolution gives min(0.5, 1) = 0.5. Raising each side to
    // at least 1 avoids division by zero.
    const float fit = std::min(Input::REFERENCE_WIDTH / std::max(referenceResolution.x, 1.0f),
                               Input::REFERENCE_HEIGHT / std::max(referenceResolution.y, 1.0f));
    // The floor keeps the divisions by scale() in size and ScreenToCanvas finite when the factor
    // is zero or negative.
    return std::max(fit * scaleFactor, 1e-6f);
}

glm::vec2 Canvas::size() const {
    return glm::vec2(Input::REFERENCE_WIDTH, Input::REFERENCE_HEIGHT) / scale();
}

}  // namespace engine
