#pragma once
// The nearest collider a ray met. Tests false when it met none.

#include <glm/glm.hpp>

#include "platform/physics/PhysicsFwd.h"

namespace engine {

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    RigidBody2D* rigidbody = nullptr;  // the body the collider joined, if any
    glm::vec2 point{0.0f};             // world position of the hit
    glm::vec2 normal{0.0f};            // surface normal there
    float distance = 0.0f;             // from the ray's origin
    float fraction = 0.0f;             // of the distance asked for

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
