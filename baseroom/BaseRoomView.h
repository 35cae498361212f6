#pragma once
// Draws the room: every active RoomSprite below its object, projected with
// the room's oblique projection and drawn deepest first. The room camera
// draws it; it lives on the room's layer so the stage's camera never does.

#include <vector>

#include "baseroom/ObliqueProjection.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine
class RoomSprite;

class BaseRoomView : public engine::Drawable {
public:
    float depthScale = 0.6f;
    float shear = 0.0f;

    void Draw(engine::Renderer& renderer) const override;

    ObliqueProjection Projection() const { return {depthScale, shear}; }
    // Where a room point is drawn, in the view's world units.
    glm::vec2 Project(const glm::vec3& room) const { return Projection().Project(room); }

    struct Entry {
        const RoomSprite* sprite = nullptr;
        float depth = 0.0f;
        glm::vec2 at{0.0f};
    };
    // The sprites to draw now, in drawing order.
    const std::vector<Entry>& Collect() const;

private:
    void CollectBelow(const engine::GameObject& object, const ObliqueProjection& projection) const;

    mutable std::vector<Entry> m_entries;
};
