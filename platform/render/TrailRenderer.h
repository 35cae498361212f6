#pragma once
// A ribbon behind a moving object: the object leaves a point every
// minVertexDistance it moves, each point lives `time` seconds of game time,
// and width and colour go from start at the object to end at the oldest
// point. The head follows the object as it is drawn, so the ribbon stays
// attached between physics steps.

#include <deque>
#include <glm/glm.hpp>

#include "platform/render/Drawable.h"
#include "platform/render/Texture.h"
#include "platform/scene/Field.h"

namespace engine {

class TrailRenderer final : public Drawable {
public:
    float time = 0.4f;
    float startWidth = 0.4f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    Asset<Texture> texture;
    float minVertexDistance = 0.05f;
    bool emitting = true;

    // Forgets the points left so far (an object moved without a trail).
    void Clear() { m_points.clear(); }
    int pointCount() const { return static_cast<int>(m_points.size()); }

    // A reused object starts without the trail it had when it was put away.
    void OnEnable() override { Clear(); }
    void LateUpdate() override;
    void Draw(Renderer& renderer) const override;

private:
    struct Point {
        glm::vec2 position;
        double time;
    };
    std::deque<Point> m_points;  // oldest first
};

}  // namespace engine
