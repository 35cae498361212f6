#pragma once
// A box of `size` centred on `offset` in its object's local space.

#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    glm::vec2 size{1.0f};
    float edgeRadius = 0.0f;  // rounds the corners and grows the box by this much

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace engine
