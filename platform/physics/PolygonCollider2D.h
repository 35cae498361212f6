#pragma once
// A solid polygon; concave ones and ones of more than 8 points are split
// into convex pieces.

#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
public:
    std::vector<glm::vec2> points;  // a simple polygon, either winding

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace engine
