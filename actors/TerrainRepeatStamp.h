#pragma once
// A drill on a moving object: while enabled it cuts a trench of `radius`
// along its object's path through every destructible ground of the scene.
// The trench starts where the object is at the first physics step after
// enabling, so a stamp enabled and disabled again at once cuts nothing.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class DestructibleSprite;
}

class TerrainRepeatStamp : public engine::Component {
public:
    bool IsDrilling() const { return m_drilling; }

    void FixedUpdate() override;
    void OnDisable() override;

    // Asset value, world units.
    float radius = 0.3f;

private:
    std::vector<engine::Ref<engine::DestructibleSprite>> m_grounds;
    bool m_drilling = false;
};
