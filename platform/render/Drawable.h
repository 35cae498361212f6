#pragma once
// The base of everything a camera draws (sprites, meshes, lines, particles,
// world text). Drawables are drawn in order of sorting layer, then sorting
// order, then creation, and only by cameras whose culling mask holds their
// object's layer.

#include <vector>

#include "platform/scene/Component.h"

namespace engine {

class Renderer;
class Scene;

class Drawable : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    Drawable();
    ~Drawable() override;

    // Draws in world space: the renderer's space is the camera's.
    virtual void Draw(Renderer& renderer) const = 0;

    // The active and enabled drawables of `scene` on the layers of
    // `layerMask`, in drawing order.
    static std::vector<const Drawable*> Collect(const Scene& scene, int layerMask);

    // Registers the sorting fields; each drawable type calls it in its registration.
    template <class Builder>
    static void DescribeSorting(Builder& type) {
        type.Field("sortingLayer", &Drawable::sortingLayer);
        type.Field("sortingOrder", &Drawable::sortingOrder);
    }

private:
    size_t m_slot = 0;
};

// Whether bit `layer` of `mask` is set (layers 0..31).
inline bool LayerInMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

}  // namespace engine
