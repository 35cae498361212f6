#pragma once
// The two explosion pushes bodies get. The first fades the force over one
// unit of distance; the second over `explosionRadius`, and can instead push
// along the fist's steering direction.

#include <glm/glm.hpp>

#include "platform/physics/RigidBody2D.h"

namespace BodyForceExt {

// Force explosionForce × clamp(1 − distance, 0, 1) away from the blast,
// bent up by `upwardsModifier`; `explosionRadius` is not used.
void AddExplosionForce(engine::RigidBody2D& rb, float explosionForce, glm::vec3 explosionPosition,
                       float explosionRadius, float upwardsModifier,
                       engine::ForceMode2D mode = engine::ForceMode2D::Force);

// `explosion` true: pushes away from `explosionPosition`; false: along the
// fist's steering direction (the position is not used then, and without a
// flying fist the direction is none, leaving only the uplift).
void AddExplosionForce2(engine::RigidBody2D& body, float explosionForce,
                        glm::vec3 explosionPosition, float explosionRadius, float upliftModifier,
                        bool explosion);

// The push of AddExplosionForce2 along `v`: (1 − |v| / radius) × force along
// v's unit direction in the plane (unclamped: beyond the radius it pulls
// back), plus a straight uplift of (1 − uplift / radius) × force when
// `upliftModifier` is not 0.
void AddForceAlong(engine::RigidBody2D& body, float explosionForce, glm::vec3 v,
                   float explosionRadius, float upliftModifier);

}  // namespace BodyForceExt
