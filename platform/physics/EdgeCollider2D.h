#pragma once
// A line through `points`, solid from both sides, with no inside.

#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D final : public Collider2D {
public:
    std::vector<glm::vec2> points;

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace engine
