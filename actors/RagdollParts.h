#pragma once
// A character's ragdoll: the rigid bodies below its model. As spawned they
// wait frozen inside the standing character, carried by its animation; at
// death the character's own body gives way and they fall as they stand.

#include <vector>

#include "platform/scene/Ref.h"

namespace engine {
class Animator;
class GameObject;
class RigidBody2D;
}  // namespace engine

namespace ragdoll {

using Parts = std::vector<engine::Ref<engine::RigidBody2D>>;

// Every rigid body below `model`, inactive ones included; none without a model.
Parts Collect(const engine::Ref<engine::GameObject>& model);

// Each part out of the simulation, its colliders off, kinematic.
void Freeze(const Parts& parts);

// The character's animator off, its own body out of the simulation and its
// own colliders off; then each part into the simulation, its colliders on,
// dynamic.
void TakeOver(engine::GameObject& character, engine::Animator* animator,
              engine::RigidBody2D* ownBody, const Parts& parts);

}  // namespace ragdoll
