#pragma once
// A drill on a moving object: while enabled it cuts a trench of `radius`
// along its object's path through every destructible ground of the scene.

#include "platform/scene/Component.h"

class TerrainRepeatStamp : public engine::Component {
public:
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // Asset value, world units.
    float radius = 0.3f;
};
