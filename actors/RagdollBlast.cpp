/*
 * Makes a dead figure bleed and throws its parts: CollisionWounds bleeds on any collision but
 * passes only explosions on to Throw, while ThrowAlongSteering applies a force its caller gives.
 */
#include "actors/RagdollBlast.h"

#include "actors/BodyForceExt.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/GameObject.h"
#include "presentation/Effect.h"
#include "presentation/EffectManager.h"
#include "stage/GameManager.h"

namespace ragdollblast {

namespace {
// The reach of a death thrown along the fist's steering.
constexpr float STEERING_THROW_RADIUS = 10.0f;
}  // namespace

void Throw(const ragdoll::Parts& parts, const ExplosionValues& blast, glm::vec3 contact) {
    for (const auto& part : parts) {
        if (!part) continue;
        // A punch explosion pushes from (0, 0, 0) with false as last argument, any other from the
        // contact with true; the one flag sets both.
        BodyForceExt::AddExplosionForce2(
            *part, blast.addForce, blast.punchExplosion ? glm::vec3(0.0f) : contact,
            blast.explosionRadius, blast.upliftModifier, !blast.punchExplosion);
    }
}

void CollisionWounds(const engine::Collision2D& collision, engine::GameObject* bloodPlace,
                     const ragdoll::Parts& parts) {
    // GetContact(0) needs a contact to exist; with none, the burst is placed at the world origin.
    const glm::vec2 contact =
        collision.contactCount > 0 ? collision.GetContact(0).point : glm::vec2(0.0f);
    const glm::vec3 contactPoint(contact, 0.0f);
    if (EffectManager::IsInstance()) {
        EffectManager* effects = EffectManager::instance();
        (void)effects->CreateEffect(bloodPlace, EffectType::BloodExplosion, contactPoint,
                                    EffectSpace::World, EffectAttach::Attached, 0.0f);
        (void)effects->CreateEffect(bloodPlace, EffectType::BloodDrip, glm::vec3(0.0f),
                                    EffectSpace::Local, EffectAttach::Attached, 0.0f);
    }
    const engine::GameObject& other = *collision.gameObject;
    // The blood is already placed, so a fall or a "Kill" object wounds without throwing.
    if (!other.CompareTag("Explosion")) return;
    if (GameManager::IsInstance()) GameManager::instance()->Vibrate();
    Throw(parts, Explosion::Read(other), contactPoint);
}

// Every part gets the same force, radius 10 and no uplift; empty entries are skipped.
void ThrowAlongSteering(const ragdoll::Parts& parts, float force, glm::vec3 pos) {
    for (const auto& part : parts) {
        if (part)
            BodyForceExt::AddExplosionForce2(*part, force, pos, STEERING_THROW_RADIUS, 0.0f, false);
    }
}

}  // namespace ragdollblast
