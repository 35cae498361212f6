/*
 * Sorts collisions by the other object's tag and lets `isCollisionPunch` choose which of two
 * answers the piece gives. An explosion's values are read from the colliding object and become a
 * push on the rigid body; a fist sets the hinge's direction and then turns on the Switch beside
 * it. A collision without an object is dropped first, since both answers depend on its tag.
 */
#include "actors/Struct.h"

#include "actors/BodyForceExt.h"
#include "actors/Explosion.h"
#include "actors/Switch.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "stage/GameManager.h"

namespace {
const engine::TypeRegistration<Struct> structRegistration("Struct", [](auto& t) {
    t.Field("isCollisionPunch", &Struct::isCollisionPunch);
});

// Falls back to the world origin when the collision reports no contacts.
glm::vec2 StructFirstContact(const engine::Collision2D& collision) {
    return collision.contactCount > 0 ? collision.GetContact(0).point : glm::vec2(0.0f);
}
}  // namespace

void Struct::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject) return;
    if (collision.gameObject->CompareTag("Explosion")) {
        if (!isCollisionPunch) PushedBy(collision);
    } else if (collision.gameObject->CompareTag("Punch")) {
        if (isCollisionPunch) PunchedBy(collision);
    }
}

void Struct::PushedBy(const engine::Collision2D& collision) {
    auto* body = gameObject().GetComponent<engine::RigidBody2D>();
    if (!body) return;
    const ExplosionValues blast = Explosion::Read(*collision.gameObject);
    if (GameManager::IsInstance()) GameManager::instance()->Vibrate();
    BodyForceExt::AddExplosionForce2(*body, blast.addForceStruct,
                                     glm::vec3(StructFirstContact(collision), 0.0f),
                                     blast.explosionRadius, blast.upliftModifier, true);
}

void Struct::PunchedBy(const engine::Collision2D& collision) {
    auto* motorSwitch = gameObject().GetComponent<Switch>();
    if (!motorSwitch || motorSwitch->SwitchType() != SwitchType::HingeUseMotor) return;
    // The direction is set before the switch starts the motor. With the piece at x 5 and the
    // contact at x 4 the difference is 1, so a speed of 30 becomes -30; a contact at x 6 leaves
    // it.
    if (auto* hinge = gameObject().GetComponent<engine::HingeJoint2D>()) {
        // A fist from the left turns the piece the other way.
        if (transform().position().x - StructFirstContact(collision).x > 0.0f)
            hinge->motorSpeed = -hinge->motorSpeed;
    }
    // This sets useMotor on the hinges of the switch's targets, so it starts this piece's own
    // hinge only if the piece is listed there.
    motorSwitch->SwitchOn();
}
