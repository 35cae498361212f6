/*
 * Keeps a Box2D revolute joint between this object's body and the connected one, or the world's
 * ground body when none is set. Sync creates the joint once both bodies are there, recreates it
 * when a value it was built from changes, and passes motor and limit settings to the living joint.
 * CheckBreak removes the joint and destroys the component when the force grows too large. Angles
 * and speeds are degrees in the fields and radians in Box2D.
 */
#include "platform/physics/HingeJoint2D.h"

#include <box2d/b2_world.h>

#include <algorithm>

#include "platform/physics/Liveness.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {

const TypeRegistration<HingeJoint2D> hingeJoint2DRegistration("HingeJoint2D", [](auto& t) {
    t.Field("connectedBody", &HingeJoint2D::connectedBody);
    t.Field("anchor", &HingeJoint2D::anchor).WorldRange();
    t.Field("connectedAnchor", &HingeJoint2D::connectedAnchor).WorldRange();
    t.Field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigureConnectedAnchor);
    t.Field("enableCollision", &HingeJoint2D::enableCollision);
    t.Field("useMotor", &HingeJoint2D::useMotor);
    t.Field("motorSpeed", &HingeJoint2D::motorSpeed);
    t.Field("maxMotorTorque", &HingeJoint2D::maxMotorTorque);
    t.Field("useLimits", &HingeJoint2D::useLimits);
    t.Field("lowerAngle", &HingeJoint2D::lowerAngle);
    t.Field("upperAngle", &HingeJoint2D::upperAngle);
    t.Field("breakForce", &HingeJoint2D::breakForce);
});

glm::vec2 WorldPoint(const Transform& transform, const glm::vec2& local) {
    return glm::vec2(transform.TransformPoint(glm::vec3(local, 0.0f)));
}

}  // namespace

void HingeJoint2D::Awake() {
    PhysicsWorld::Join(*this, m_world);
}

void HingeJoint2D::OnEnable() {
    Sync();
}

void HingeJoint2D::OnDisable() {
    Sync();
}

void HingeJoint2D::OnDestroy() {
    if (!m_world) return;
    DestroyJoint();
    m_world->Unregister(*this);
    m_world = nullptr;
}

float HingeJoint2D::jointAngle() const {
    return m_joint ? glm::degrees(m_joint->GetJointAngle()) : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    return m_joint ? glm::degrees(m_joint->GetJointSpeed()) : 0.0f;
}

void HingeJoint2D::Sync() {
    if (!m_world) return;
    RigidBody2D* own = m_own.Get(
        [this] { return TakesPart(*this) ? gameObject().GetComponent<RigidBody2D>() : nullptr; });
    if (!own || m_broken) return DestroyJoint();
    RigidBody2D* other = connectedBody.Get();
    b2Body* ownBody = own->EnsureBody();
    b2Body* connected = other ? other->EnsureBody() : m_world->groundBody();
    // Box2D asserts that a joint's two bodies differ, so a hinge connected to its own body gets no
    // joint.
    if (!ownBody || !connected || ownBody == connected) return DestroyJoint();

    // Create writes connectedAnchor itself in automatic mode. Zero stands in for it here, or that
    // write would look like an edit and rebuild the joint at the next Sync.
    const Built wanted{connected,
                       ownBody,
                       anchor,
                       autoConfigureConnectedAnchor ? glm::vec2(0.0f) : connectedAnchor,
                       autoConfigureConnectedAnchor,
                       enableCollision};
    if (!m_joint || !(wanted == m_built)) {
        DestroyJoint();
        Create(*connected, *ownBody, other);
        m_built = wanted;
    }
    ApplyMotorAndLimits();
}

void HingeJoint2D::Create(b2Body& connected, b2Body& own, const RigidBody2D* other) {
    const glm::vec2 ownAnchor = WorldPoint(transform(), anchor);
    glm::vec2 connectedWorld = ownAnchor;
    if (autoConfigureConnectedAnchor) {
        // The own anchor is written back in the connected object's local space: with that object
        // at (10, 0), unrotated and unscaled, an anchor at world (12, 1) becomes (2, 1). Without a
        // connected body it stays a world point.
        connectedAnchor =
            other ? glm::vec2(other->transform().InverseTransformPoint(glm::vec3(ownAnchor, 0.0f)))
                  : ownAnchor;
    } else {
        // This point may lie away from the own anchor; the solver then pulls the two together.
        connectedWorld = other ? WorldPoint(other->transform(), connectedAnchor) : connectedAnchor;
    }
    b2RevoluteJointDef def;
    def.bodyA = &connected;
    def.bodyB = &own;
    // Box2D bodies carry no scale, so the anchors go through world space instead of being passed
    // on as local values.
    def.localAnchorA = connected.GetLocalPoint(ToB2(connectedWorld));
    def.localAnchorB = own.GetLocalPoint(ToB2(ownAnchor));
    // The joint's angle is own minus connected minus this reference, so it starts at zero and the
    // limits count from the pose at creation. With own at 50 degrees and connected at 20 the
    // reference is 30, and turning own to 65 reads 15.
    def.referenceAngle = own.GetAngle() - connected.GetAngle();
    def.collideConnected = enableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_joint = static_cast<b2RevoluteJoint*>(m_world->box2d().CreateJoint(&def));
    // The new joint starts with Box2D's defaults, so the settings must be sent again even if they
    // have not changed.
    m_applied.reset();
}

// Needs a living joint, which Sync ensures before the call. The limits are sorted because Box2D
// asserts that lower does not exceed upper: 30 and -10 are passed as -10 to 30.
void HingeJoint2D::ApplyMotorAndLimits() {
    const Settings wanted{useMotor,
                          glm::radians(motorSpeed),
                          maxMotorTorque,
                          useLimits,
                          glm::radians(std::min(lowerAngle, upperAngle)),
                          glm::radians(std::max(lowerAngle, upperAngle))};
    if (m_applied == wanted) return;
    // Box2D wakes the bodies only when a value really changes.
    m_joint->EnableMotor(wanted.useMotor);
    m_joint->SetMotorSpeed(wanted.motorSpeed);
    m_joint->SetMaxMotorTorque(wanted.maxMotorTorque);
    m_joint->EnableLimit(wanted.useLimits);
    m_joint->SetLimits(wanted.lower, wanted.upper);
    m_applied = wanted;
}

void HingeJoint2D::CheckBreak(float invDt) {
    // The largest float means the hinge cannot break.
    if (!m_joint || breakForce == std::numeric_limits<float>::max()) return;
    // Box2D keeps impulses, and invDt turns them into forces: an impulse of 2 over a 0.02 s step
    // is a force of 100. A force equal to breakForce still holds.
    if (m_joint->GetReactionForce(invDt).Length() <= breakForce) return;
    DestroyJoint();
    // Keeps a Sync that runs before the component is gone from building the joint again.
    m_broken = true;
    scene().Destroy(*this);
}

void HingeJoint2D::DestroyJoint() {
    if (!m_joint) return;
    m_world->box2d().DestroyJoint(m_joint);
    m_joint = nullptr;
}

// Clears the pointers without calling Box2D, after which the angle and speed read zero and
// OnDestroy returns early.
void HingeJoint2D::Forget() {
    m_world = nullptr;
    m_joint = nullptr;
}

}  // namespace engine
