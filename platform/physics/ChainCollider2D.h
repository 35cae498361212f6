#pragma once
// A Box2D chain through `points`: one-sided, solid on the right of its
// direction of travel, so a counter-clockwise loop collides from outside
// (the way terrain outlines are wound).

#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class ChainCollider2D final : public Collider2D {
public:
    std::vector<glm::vec2> points;
    bool loop = false;  // joins the last point to the first

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace engine
