/*
 * Keeps every live drawable of all scenes in one list and picks from it those to draw for a given
 * scene and layer mask. Collect filters and sorts afresh on each call, so a changed layer or
 * sorting order counts from the next call. The pointers it returns are borrowed and must not
 * outlive the drawables.
 */
#include "platform/render/Drawable.h"

#include <algorithm>
#include <tuple>

#include "platform/render/LiveList.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

LiveList<Drawable>& Drawables() {
    static LiveList<Drawable> drawables;
    return drawables;
}

}  // namespace

Drawable::Drawable() {
    Drawables().Add(this, m_slot);
}

Drawable::~Drawable() {
    Drawables().Remove(m_slot);
}

std::vector<const Drawable*> Drawable::Collect(const Scene& scene, int layerMask) {
    std::vector<const Drawable*> found;
    for (const Drawable* drawable : Drawables().members()) {
        const GameObject* object = drawable->gameObjectPtr();
        // A drawable marked for destruction stays listed until its destructor runs, so it is left
        // out here.
        if (!object || &object->scene() != &scene || drawable->isDestroying() ||
            !drawable->isActiveAndEnabled()) {
            continue;
        }
        if (LayerInMask(object->layer(), layerMask)) found.push_back(drawable);
    }
    std::sort(found.begin(), found.end(), [](const Drawable* a, const Drawable* b) {
        // The id makes the order total, so overlapping drawables with equal sorting do not swap
        // between frames.
        return std::make_tuple(a->sortingLayer, a->sortingOrder, a->GetInstanceID()) <
               std::make_tuple(b->sortingLayer, b->sortingOrder, b->GetInstanceID());
    });
    return found;
}

}  // namespace engine
