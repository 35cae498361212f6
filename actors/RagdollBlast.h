#pragma once
// How a character that an explosion killed is thrown: the values the blast
// carries (or the readers' defaults for an "Explosion" object without
// them), and the push every ragdoll part gets. Enemies and hostages die the
// same way.

#include <glm/glm.hpp>

#include "actors/RagdollParts.h"

namespace engine {
class GameObject;
struct Collision2D;
}  // namespace engine

namespace ragdollblast {

struct Blast {
    bool punchExplosion = false;
    float radius;
    float force;
    float uplift;
};

// The values of the object's Explosion, the defaults without one.
Blast BlastOf(const engine::GameObject& object);

// A fist's blast throws the body along the steering, any other away from
// `contact` (a world position).
void Throw(const ragdoll::Parts& parts, const Blast& blast, glm::vec3 contact);

// What a collision leaves on a character it killed: blood under
// `bloodPlace` at the first contact and dripping from it, and, from an
// explosion, a vibration and the push of the blast on `parts`.
void CollisionWounds(const engine::Collision2D& collision, engine::GameObject* bloodPlace,
                     const ragdoll::Parts& parts);

// A death thrown along the fist's steering with `force` (no uplift).
void ThrowAlongSteering(const ragdoll::Parts& parts, float force, glm::vec3 pos);

}  // namespace ragdollblast
