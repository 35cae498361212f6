#pragma once
// The values an explosion object (tag "Explosion") carries for what it
// touches: damage to enemies with hit points, the push on ragdolls and on
// physics pieces, and whether it came from the fist (ragdolls then fly
// along the fist's steering instead of away from the blast).

#include "platform/scene/Component.h"

namespace engine {
class GameObject;
}

// What a reader takes from an explosion: the values of its Explosion, or
// these defaults for an object tagged "Explosion" that carries none.
struct ExplosionValues {
    static constexpr float DEFAULT_RADIUS = 10.0f;
    static constexpr float DEFAULT_FORCE = 500.0f;
    static constexpr float DEFAULT_UPLIFT = 0.5f;

    float damage = 0.0f;
    float addForce = DEFAULT_FORCE;
    float addForceStruct = DEFAULT_FORCE;
    float explosionRadius = DEFAULT_RADIUS;
    float upliftModifier = DEFAULT_UPLIFT;
    bool punchExplosion = false;
};

class Explosion : public engine::Component {
public:
    // The values of the Explosion on `object` (or on a parent of it, for a
    // collider on a child), else the defaults.
    static ExplosionValues Read(const engine::GameObject& object);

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
