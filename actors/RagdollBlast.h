#pragma once
// How a character that an explosion killed is thrown: the push every
// ragdoll part gets from the blast's values. Enemies and hostages die the
// same way.

#include <glm/glm.hpp>

#include "actors/Explosion.h"
#include "actors/RagdollParts.h"

namespace engine {
class GameObject;
struct Collision2D;
}  // namespace engine

namespace ragdollblast {

// A fist's blast throws the body along the steering, any other away from
// `contact` (a world position).
void Throw(const ragdoll::Parts& parts, const ExplosionValues& blast, glm::vec3 contact);

// What a collision leaves on a character it killed: blood under
// `bloodPlace` at the first contact and dripping from it, and, from an
// explosion, a vibration and the push of the blast on `parts`.
void CollisionWounds(const engine::Collision2D& collision, engine::GameObject* bloodPlace,
                     const ragdoll::Parts& parts);

// A death thrown along the fist's steering with `force` (no uplift).
void ThrowAlongSteering(const ragdoll::Parts& parts, float force, glm::vec3 pos);

}  // namespace ragdollblast
