/*
 * Works out the two explosion pushes and hands them to the body as forces. AddExplosionForce is
 * self-contained, while AddExplosionForce2 only picks a vector, from the blast to the body or the
 * fist's steering, and leaves the arithmetic to AddForceAlong.
 */
#include "actors/BodyForceExt.h"

#include <algorithm>

#include "platform/scene/Transform.h"
#include "stage/GameManager.h"
#include "stage/MissileMovement.h"
#include "stage/Player.h"

namespace BodyForceExt {
namespace {
constexpr float MIN_LENGTH = 0.00001f;

// The fist's last steering direction; none without a flying fist.
glm::vec3 SteeringDirection() {
    // The manager, the player and the flying fist may each be absent, and each case ends in a zero
    // vector.
    if (!GameManager::IsInstance()) return glm::vec3(0.0f);
    const Player* player = GameManager::instance()->Player();
    const MissileMovement* movement = player ? player->MissileMove() : nullptr;
    return movement ? movement->Dir() : glm::vec3(0.0f);
}
}  // namespace

void AddExplosionForce(engine::RigidBody2D& rb, float explosionForce, glm::vec3 explosionPosition,
                       float /*explosionRadius*/, float upwardsModifier, engine::ForceMode2D mode) {
    glm::vec2 d = rb.position() - glm::vec2(explosionPosition);
    const float dist = glm::length(d);
    glm::vec2 dir(0.0f);
    if (upwardsModifier == 0.0f) {
        // At the very centre there is no direction to push in, and dividing by zero would spoil
        // the force.
        if (dist == 0.0f) return;
        dir = d / dist;
    } else {
        // Only the direction is bent: `dist` was taken before this, so the uplift does not weaken
        // the push.
        d.y += upwardsModifier;
        const float m = glm::length(d);
        if (m > MIN_LENGTH) dir = d / m;
    }
    // At distance 0.25 a force of 500 gives 375; from distance 1 on it gives nothing.
    rb.AddForce(explosionForce * std::clamp(1.0f - dist, 0.0f, 1.0f) * dir, mode);
}

void AddExplosionForce2(engine::RigidBody2D& body, float explosionForce,
                        glm::vec3 explosionPosition, float explosionRadius, float upliftModifier,
                        bool explosion) {
    const glm::vec3 v =
        explosion ? body.transform().position() - explosionPosition : SteeringDirection();
    AddForceAlong(body, explosionForce, v, explosionRadius, upliftModifier);
}

void AddForceAlong(engine::RigidBody2D& body, float explosionForce, glm::vec3 v,
                   float explosionRadius, float upliftModifier) {
    const float len = glm::length(v);
    const glm::vec2 dir = len > MIN_LENGTH ? glm::vec2(v.x / len, v.y / len) : glm::vec2(0.0f);
    // With radius 10, length 2.5 gives 0.75 of the force and length 15 gives -0.5, a pull. The
    // radius is a divisor, so it must not be 0.
    body.AddForce((1.0f - len / explosionRadius) * explosionForce * dir);
    if (upliftModifier != 0.0f) {
        body.AddForce({0.0f, (1.0f - upliftModifier / explosionRadius) * explosionForce});
    }
}

}  // namespace BodyForceExt
