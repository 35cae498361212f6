#pragma once
// A ribbon through points: width from startWidth to endWidth along its
// length (or the widthCurve's evenly spaced keys when given), colour from
// startColor to endColor, and an optional texture stretched along it.
// Points are world positions, or local to the object when !useWorldSpace;
// widths are world units either way.

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/Texture.h"
#include "platform/scene/Field.h"

namespace engine {

class LineRenderer final : public Drawable {
public:
    std::vector<glm::vec3> points;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    std::vector<float> widthCurve;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    Asset<Texture> texture;
    bool useWorldSpace = true;

    // The width `t` of the way along the line (0..1).
    float WidthAt(float t) const;
    void Draw(Renderer& renderer) const override;
};

}  // namespace engine
