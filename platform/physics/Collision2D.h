#pragma once
// What a collision handler is told. Named from the receiving object's side,
// as the game's handlers read it: `collider`, `rigidbody` and `gameObject`
// are the OTHER party; `otherCollider` and `otherRigidbody` are the
// receiver's own. The pointers are valid during the handler only.

#include <array>
#include <glm/glm.hpp>
#include <span>

#include "platform/physics/PhysicsFwd.h"

namespace engine {

class GameObject;

struct ContactPoint2D {
    glm::vec2 point{0.0f};    // world position
    glm::vec2 normal{0.0f};   // unit, pointing from the other collider toward the receiver
    float separation = 0.0f;  // negative when the shapes overlap
};

struct Collision2D {
    static constexpr int MAX_CONTACTS = 2;

    Collider2D* collider = nullptr;       // the other party's collider
    Collider2D* otherCollider = nullptr;  // the receiver's collider
    RigidBody2D* rigidbody = nullptr;     // the other party's body; none for a collider without one
    RigidBody2D* otherRigidbody = nullptr;  // the receiver's body
    GameObject* gameObject = nullptr;       // the other party's collider object
    // The other party's velocity relative to the receiver's at the first
    // contact point, as the two approached (before the solver answered).
    glm::vec2 relativeVelocity{0.0f};
    std::array<ContactPoint2D, MAX_CONTACTS> contactPoints{};
    int contactCount = 0;

    std::span<const ContactPoint2D> contacts() const {
        return {contactPoints.data(), static_cast<size_t>(contactCount)};
    }
    const ContactPoint2D& GetContact(int index) const {
        return contactPoints.at(static_cast<size_t>(index));
    }
};

}  // namespace engine
