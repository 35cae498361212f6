#pragma once
// The values an explosion object (tag "Explosion") carries for what it
// touches: damage to enemies with hit points, the push on ragdolls and on
// physics pieces, and whether it came from the fist (ragdolls then fly
// along the fist's steering instead of away from the blast).

#include "platform/scene/Component.h"

class Explosion : public engine::Component {
public:
    // What readers use for an object tagged "Explosion" without this component.
    static constexpr float DEFAULT_RADIUS = 10.0f;
    static constexpr float DEFAULT_FORCE = 500.0f;
    static constexpr float DEFAULT_UPLIFT = 0.5f;

    float Damage() const { return damage; }
    float AddForce() const { return addForce; }
    float AddForceStruct() const { return addForceStruct; }
    float ExplosionRadius() const { return explosionRadius; }
    float UpliftModifier() const { return upliftModifier; }
    bool PunchExplosion() const { return punchExplosion; }

    // Asset values.
    float damage = 0.0f;
    float addForce = 0.0f;
    float addForceStruct = 0.0f;
    float explosionRadius = 0.0f;
    float upliftModifier = 0.0f;
    bool punchExplosion = false;
};
