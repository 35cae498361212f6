/*
 * Registers the explosion's asset values and copies them into a plain struct, so readers need not
 * hold the component or handle its absence.
 */
#include "actors/Explosion.h"

#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"

namespace {
const engine::TypeRegistration<Explosion> explosionRegistration("Explosion", [](auto& t) {
    t.Field("damage", &Explosion::damage);
    t.Field("addForce", &Explosion::addForce);
    t.Field("addForceStruct", &Explosion::addForceStruct);
    t.Field("explosionRadius", &Explosion::explosionRadius);
    t.Field("upliftModifier", &Explosion::upliftModifier);
    t.Field("punchExplosion", &Explosion::punchExplosion);
});
}  // namespace

ExplosionValues Explosion::Read(const engine::GameObject& object) {
    const auto* explosion = object.GetComponentInParent<Explosion>();
    // An empty initialiser takes the struct's own defaults, force 500, radius 10 and uplift 0.5,
    // not the component's zeros.
    if (!explosion) return {};
    // Filled by position, so the order must match the fields of ExplosionValues.
    return {explosion->damage,          explosion->addForce,       explosion->addForceStruct,
            explosion->explosionRadius, explosion->upliftModifier, explosion->punchExplosion};
}
