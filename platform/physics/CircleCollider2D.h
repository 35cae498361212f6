#pragma once
// A circle of `radius` around `offset`, scaled with its object (by the larger axis).

#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace engine
