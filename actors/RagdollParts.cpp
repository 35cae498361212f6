/*
 * Gathers the rigid bodies below a character's model and flips them between frozen and live. The
 * list from Collect is what Freeze and later TakeOver expect; both run it through SetLive, which
 * skips refs that hold no body. No state is kept here between calls, so the caller holds the list.
 */
#include "actors/RagdollParts.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/GameObject.h"

namespace ragdoll {

namespace {

void SetCollidersEnabled(const engine::GameObject& object, bool enabled) {
    for (engine::Collider2D* collider : object.GetComponents<engine::Collider2D>())
        collider->SetEnabled(enabled);
}

// Simulation, colliders and body type change together, part by part.
void SetLive(const Parts& parts, bool live) {
    for (const engine::Ref<engine::RigidBody2D>& part : parts) {
        if (!part) continue;
        part->simulated = live;
        SetCollidersEnabled(part->gameObject(), live);
        part->bodyType = live ? engine::BodyType2D::Dynamic : engine::BodyType2D::Kinematic;
    }
}

}  // namespace

Parts Collect(const engine::Ref<engine::GameObject>& model) {
    Parts parts;
    if (!model) return parts;
    for (engine::RigidBody2D* part :
         model->GetComponentsInChildren<engine::RigidBody2D>(engine::GameObject::Inactive::Include))
        parts.emplace_back(part);
    return parts;
}

void Freeze(const Parts& parts) {
    SetLive(parts, false);
}

void TakeOver(engine::GameObject& character, engine::Animator* animator,
              engine::RigidBody2D* ownBody, const Parts& parts) {
    if (animator) animator->SetEnabled(false);
    if (ownBody) ownBody->simulated = false;
    // Comes before SetLive: were a part on the character object itself, this call would turn off
    // the colliders SetLive had just enabled.
    SetCollidersEnabled(character, false);
    SetLive(parts, true);
}

}  // namespace ragdoll
