/*
 * Keeps one Box2D body in step with a component's fields and its object's transform. The body is
 * made on first need, once a world is there to join; until then velocities are held back and go
 * into its definition. Before a step, changed fields and moves of the transform go into the body,
 * as a velocity for kinematic bodies or as a direct placement. After the step the new pose goes
 * back to the transform. m_synced holds the transform's pose as last agreed, which is how a move
 * by the game is told from the body's own.
 */
#include "platform/physics/RigidBody2D.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/log/Log.h"
#include "platform/physics/Liveness.h"
#include "platform/physics/MassCheck.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Field.h"

namespace engine {

namespace {

const TypeRegistration<RigidBody2D> rigidBody2DRegistration("RigidBody2D", [](auto& t) {
    t.Field("bodyType", &RigidBody2D::bodyType);
    t.Field("simulated", &RigidBody2D::simulated);
    t.Field("gravityScale", &RigidBody2D::gravityScale).WorldRange();
    t.Field("mass", &RigidBody2D::mass).WorldRange();
    t.Field("useAutoMass", &RigidBody2D::useAutoMass);
    // Box2D asserts on a negative damping.
    t.Field("drag", &RigidBody2D::drag).Range(0, WORLD_NUMBER_LIMIT);
    t.Field("angularDrag", &RigidBody2D::angularDrag).Range(0, WORLD_NUMBER_LIMIT);
    t.Field("fixedRotation", &RigidBody2D::fixedRotation);
    t.Field("useFullKinematicContacts", &RigidBody2D::useFullKinematicContacts);
});

b2BodyType ToB2(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        case BodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// How much of Box2D's per-step motion cap a covered move may use.
constexpr float COVER_FRACTION = 0.9f;

Pose2D PoseOf(const b2Body& body) {
    return {ToGlm(body.GetPosition()), body.GetAngle()};
}

}  // namespace

void RigidBody2D::Awake() {
    EnsureBody();
}

void RigidBody2D::OnEnable() {
    CurrentBody();
}

// The body is kept, not destroyed; ApplyFields switches it off once WantsSimulation says no.
void RigidBody2D::OnDisable() {
    if (m_body) ApplyFields();
}

void RigidBody2D::OnDestroy() {
    if (!m_world) return;
    if (m_body) {
        // Must come before DestroyBody, which frees the body's fixtures and joints itself and
        // would leave their components with dangling pointers.
        m_world->DetachAllFrom(*m_body);
        m_world->box2d().DestroyBody(m_body);
        m_body = nullptr;
    }
    m_world->Unregister(*this);
    m_world = nullptr;
}

// Brings the fields up to date as well, so a caller acts on a body with the current type, mass and
// enabled state. Null when there is no world.
b2Body* RigidBody2D::CurrentBody() {
    b2Body* body = EnsureBody();
    if (body) ApplyFields();
    return body;
}

bool RigidBody2D::WantsSimulation() const {
    return simulated && m_takesPart.Get([this] { return TakesPart(*this); });
}

// Returns the existing body untouched, or makes one from the transform and the fields. Null when
// no world is in service; a later call tries again.
b2Body* RigidBody2D::EnsureBody() {
    if (m_body) return m_body;
    PhysicsWorld::Join(*this, m_world);
    if (!m_world) return nullptr;
    const Pose2D pose = ReadPose(transform());
    b2BodyDef def;
    def.type = ToB2(bodyType);
    def.position = engine::ToB2(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = engine::ToB2(m_pendingVelocity);
    def.angularVelocity = glm::radians(m_pendingAngularVelocity);
    def.gravityScale = gravityScale;
    def.linearDamping = drag;
    def.angularDamping = angularDrag;
    def.fixedRotation = fixedRotation;
    def.enabled = WantsSimulation();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = m_world->box2d().CreateBody(&def);
    // Records what the definition already carries, so that the next ApplyFields finds nothing to
    // change.
    m_applied = {bodyType, gravityScale, mass, drag, angularDrag, useAutoMass, fixedRotation};
    m_synced = pose;
    m_previous = m_current = PoseOf(*m_body);
    // A fresh body has not stepped yet, so a kinematic move is placed, not swept from where it
    // started.
    m_fresh = true;
    ApplyMass();
    return m_body;
}

void RigidBody2D::ApplyFields() {
    const Applied wanted{bodyType,    gravityScale, mass,         drag,
                         angularDrag, useAutoMass,  fixedRotation};
    if (wanted != m_applied) {
        if (bodyType != m_applied.bodyType) {
            // Box2D remakes the body's contacts; ours restart with them.
            m_world->ForgetContactsOf(*m_body);
            m_body->SetType(ToB2(bodyType));
        }
        m_body->SetGravityScale(gravityScale);
        m_body->SetLinearDamping(drag);
        m_body->SetAngularDamping(angularDrag);
        m_body->SetFixedRotation(fixedRotation);
        m_applied = wanted;
        // Comes last because SetType and SetFixedRotation make Box2D recompute the mass from the
        // shapes' densities, which would undo a set mass.
        ApplyMass();
    }
    const bool active = WantsSimulation();
    if (active != m_body->IsEnabled()) {
        if (!active) m_world->ForgetContactsOf(*m_body);
        m_body->SetEnabled(active);
        // Moves made while the body was off are then placed in one go instead of being swept
        // across.
        m_fresh = true;
        if (active) Wake();
    }
}

// The order matters: fields first, since they decide the type and whether the body is on. A
// kinematic body that has already stepped covers its move with a velocity; other moves are
// placements.
void RigidBody2D::SyncBeforeStep(float dt) {
    if (!m_body) return;
    ApplyFields();
    // Leaves before the resets below, so a MovePosition or MoveRotation asked for while the body
    // is off waits until it is on again.
    if (!m_body->IsEnabled()) return;
    const Pose2D now = m_pose.Of(transform());
    const bool moved = now != m_synced;
    if (bodyType == BodyType2D::Kinematic && !m_fresh && (moved || m_movePosition || m_moveAngle)) {
        // If the transform did not move, the body's own pose is the base, so a MovePosition alone
        // keeps the body's angle.
        Pose2D target = moved ? now : PoseOf(*m_body);
        if (m_movePosition) target.position = *m_movePosition;
        if (m_moveAngle) target.angle = *m_moveAngle;
        CoverMove(target, dt);
        m_synced = now;
    } else if (moved || m_movePosition || m_moveAngle) {
        Pose2D target = now;
        if (m_movePosition) target.position = *m_movePosition;
        if (m_moveAngle) target.angle = *m_moveAngle;
        Place(target);
    }
    m_movePosition.reset();
    m_moveAngle.reset();
}

void RigidBody2D::Place(const Pose2D& pose) {
    m_body->SetTransform(engine::ToB2(pose.position), pose.angle);
    // Both poses are set alike, so there is no path from the old place left to interpolate.
    m_previous = m_current = PoseOf(*m_body);
    Wake();
    // A placement the transform did not ask for (MovePosition) shows there too.
    if (m_pose.Of(transform()) != pose) WritePose(transform(), pose);
    // Read back from the transform, not copied from `pose`, so that rounding in the write is not
    // taken for a game move next step.
    m_synced = m_pose.Of(transform());
}

void RigidBody2D::Wake() {
    if (bodyType == BodyType2D::Dynamic) {
        m_body->SetAwake(true);
    } else {
        m_world->WakeAround(*m_body);
    }
}

// Gives the body the velocity that brings it to the target in exactly one step, so that Box2D sees
// it moving: 0.1 units in a step of 0.02 s is 5 units per second. With Box2D's default caps of 2
// units and 90 degrees, moves beyond 1.8 units or 81 degrees are placed instead.
void RigidBody2D::CoverMove(const Pose2D& target, float dt) {
    const Pose2D from = PoseOf(*m_body);
    const float turn = WrapAngle(target.angle - from.angle);
    // Box2D caps a step's motion; a jump beyond the cap is a placement.
    if (glm::distance(target.position, from.position) > COVER_FRACTION * b2_maxTranslation ||
        std::abs(turn) > COVER_FRACTION * b2_maxRotation) {
        return Place(target);
    }
    // The game's own velocity is set aside here and put back by SyncAfterStep, or the body would
    // drift on after the move.
    m_gameVelocity = ToGlm(m_body->GetLinearVelocity());
    m_gameAngularVelocity = m_body->GetAngularVelocity();
    m_covering = true;
    m_body->SetLinearVelocity(engine::ToB2((target.position - from.position) / dt));
    m_body->SetAngularVelocity(turn / dt);
}

void RigidBody2D::SyncAfterStep() {
    if (!m_body || !m_body->IsEnabled()) return;
    if (m_covering) {
        m_body->SetLinearVelocity(engine::ToB2(m_gameVelocity));
        m_body->SetAngularVelocity(m_gameAngularVelocity);
        m_covering = false;
    }
    // One step while enabled is enough; from now on kinematic moves are swept.
    m_fresh = false;
    m_previous = m_current;
    m_current = PoseOf(*m_body);
    // A body at rest does not write its transform.
    if (m_current != m_previous) {
        WritePose(transform(), m_current);
        m_synced = m_pose.Of(transform());
    }
}

// Box2D gives mass to dynamic bodies alone, so others are left as they are; a change to dynamic
// comes back here through ApplyFields.
void RigidBody2D::ApplyMass() {
    if (!m_body || m_body->GetType() != b2_dynamicBody) return;
    if (useAutoMass) {
        m_body->ResetMassData();
        return;
    }
    // The set mass spread evenly over the solid shapes: their geometry
    // decides the centre and the inertia, not their densities.
    b2MassData total{0.0f, b2Vec2_zero, 0.0f};
    for (const b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2MassData part;
        // At density 1 a shape's mass is its area. The inertia is about the body's origin, as
        // SetMassData expects, so the parts simply add up.
        f->GetShape()->ComputeMass(&part, 1.0f);
        total.mass += part.mass;
        total.center += part.mass * part.center;
        total.I += part.I;
    }
    if (total.mass > 0.0f) {
        total.center = (1.0f / total.mass) * total.center;
        // Areas 1 and 3 with a set mass of 10 scale the inertia by 10 / 4 = 2.5. Without solid
        // shapes the sums stay zero and the division is skipped.
        total.I *= mass / total.mass;
    }
    total.mass = mass;
    if (!fixedRotation && !KeepsInertia(total)) {
        // Box2D would assert on the set mass spread over these shapes: the
        // shapes' own masses, which leave out the ones too far away, instead.
        log::Error(
            "body {}: its shapes lie too far from it to take the set mass; it keeps "
            "their own",
            gameObject().name());
        m_body->ResetMassData();
        return;
    }
    m_body->SetMassData(&total);
}

// Clears the pointers without destroying the body or leaving the world's lists. The component can
// join a world again through EnsureBody.
void RigidBody2D::Forget() {
    m_world = nullptr;
    m_body = nullptr;
}

glm::vec2 RigidBody2D::velocity() const {
    return m_body ? ToGlm(m_body->GetLinearVelocity()) : m_pendingVelocity;
}

// Makes the body if need be; without a world the value waits for EnsureBody to put it into the
// definition.
void RigidBody2D::SetVelocity(const glm::vec2& velocity) {
    if (b2Body* body = CurrentBody()) {
        body->SetLinearVelocity(engine::ToB2(velocity));
    } else {
        m_pendingVelocity = velocity;
    }
}

float RigidBody2D::angularVelocity() const {
    return m_body ? glm::degrees(m_body->GetAngularVelocity()) : m_pendingAngularVelocity;
}

// Degrees outside, radians in Box2D; the pending value stays in degrees until the body is made.
void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    if (b2Body* body = CurrentBody()) {
        body->SetAngularVelocity(glm::radians(degreesPerSecond));
    } else {
        m_pendingAngularVelocity = degreesPerSecond;
    }
}

glm::vec2 RigidBody2D::position() const {
    return m_body ? ToGlm(m_body->GetPosition()) : glm::vec2(transform().position());
}

float RigidBody2D::rotation() const {
    return m_body ? glm::degrees(m_body->GetAngle()) : transform().angleZ();
}

glm::vec2 RigidBody2D::worldCenterOfMass() const {
    return m_body ? ToGlm(m_body->GetWorldCenter()) : position();
}

float RigidBody2D::bodyMass() const {
    return m_body ? m_body->GetMass() : mass;
}

// Unlike a velocity, a force is not kept when there is no body: it is lost. The `true` wakes a
// sleeping body, which would otherwise ignore it.
void RigidBody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
    b2Body* body = CurrentBody();
    if (!body) return;
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
    } else {
        body->ApplyForceToCenter(engine::ToB2(force), true);
    }
}

// Away from the centre of mass the push also turns the body.
void RigidBody2D::AddForceAtPosition(const glm::vec2& force, const glm::vec2& worldPoint,
                                     ForceMode2D mode) {
    b2Body* body = CurrentBody();
    if (!body) return;
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulse(engine::ToB2(force), engine::ToB2(worldPoint), true);
    } else {
        body->ApplyForce(engine::ToB2(force), engine::ToB2(worldPoint), true);
    }
}

void RigidBody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = CurrentBody();
    if (!body) return;
    if (mode == ForceMode2D::Impulse) {
        body->ApplyAngularImpulse(torque, true);
    } else {
        body->ApplyTorque(torque, true);
    }
}

// Takes effect in the next SyncBeforeStep; of several calls before it, the last one counts. There
// it overrides the position of a moved transform but leaves the angle alone.
void RigidBody2D::MovePosition(const glm::vec2& position) {
    m_movePosition = position;
}

void RigidBody2D::MoveRotation(float degrees) {
    m_moveAngle = glm::radians(degrees);
}

}  // namespace engine
