#pragma once
// A one-shot crater on an effect: when told, it cuts a circle of `radius`
// around its object out of every destructible ground of the scene.

#include "platform/scene/Component.h"

class TerrainExplosionStamp : public engine::Component {
public:
    void Explode();

    // Asset value, world units.
    float radius = 0.5f;
};
