#pragma once
// A Box2D body behind a component. The body is made when the component
// awakes (or when a collider or joint below needs it) and destroyed with the
// component; the fields are applied before each physics step and before any
// call that acts on the body, so the game sets them as plain values.
//
// Moves of the object by the game (its transform set between steps) are
// honoured: a dynamic or static body is placed there; a kinematic body is
// moved through the next step with the velocity that covers the distance, so
// that what it hits sees the true speed of the move. The first placement of
// a body (after it is made or enabled again) is never a move, nor is a jump
// farther than Box2D lets a body go in one step (1.8 units, or a turn of
// 81 degrees): those are placements.
//
// A body that is not simulated, disabled, on an inactive object or marked
// for destruction takes no part at all: its contacts end silently.

#include <box2d/b2_body.h>

#include <glm/glm.hpp>
#include <optional>

#include "platform/physics/BodyPose.h"
#include "platform/physics/Liveness.h"
#include "platform/physics/PhysicsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/EnumNames.h"

namespace engine {

enum class BodyType2D { Dynamic, Kinematic, Static };
template <>
struct EnumNames<BodyType2D> {
    static constexpr std::array names{"Dynamic", "Kinematic", "Static"};
};
enum class ForceMode2D { Force, Impulse };

class RigidBody2D final : public Component {
public:
    BodyType2D bodyType = BodyType2D::Dynamic;
    bool simulated = true;
    float gravityScale = 1.0f;
    // The body's mass; with useAutoMass the colliders' densities decide it.
    float mass = 1.0f;
    bool useAutoMass = false;
    float drag = 0.0f;  // linear damping
    float angularDrag = 0.05f;
    bool fixedRotation = false;
    // A kinematic body also reports solid (non-trigger) collisions with
    // static colliders and other kinematic bodies; nothing is pushed.
    bool useFullKinematicContacts = false;

    glm::vec2 velocity() const;
    void SetVelocity(const glm::vec2& velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    // The pose the physics holds (the transform may show an interpolated one
    // while drawing).
    glm::vec2 position() const;
    float rotation() const;  // degrees
    glm::vec2 worldCenterOfMass() const;
    // The mass Box2D uses (the set mass, or the colliders' with useAutoMass).
    float bodyMass() const;

    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const glm::vec2& force, const glm::vec2& worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Kinematic bodies are moved there through the next step, at the speed
    // that covers the way; other bodies are placed there before it.
    void MovePosition(const glm::vec2& position);
    void MoveRotation(float degrees);

    // The Box2D body, for layers that build on Box2D directly; nullptr
    // when there is no physics world.
    b2Body* box2dBody() const { return m_body; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class KinematicContacts;

    b2Body* EnsureBody();
    // The body with the fields as they are now, for calls that act on it.
    b2Body* CurrentBody();
    bool WantsSimulation() const;
    // Before a step: fields, enabled state, moves by the game.
    void SyncBeforeStep(float dt);
    void ApplyFields();
    void Place(const Pose2D& pose);
    // After a placement or enabling: what it meets must notice it.
    void Wake();
    void CoverMove(const Pose2D& target, float dt);
    // After a step: velocities back, the pose written to the transform.
    void SyncAfterStep();
    void ApplyMass();
    void Forget();

    PhysicsWorld* m_world = nullptr;
    b2Body* m_body = nullptr;
    struct Applied {
        BodyType2D bodyType;
        float gravityScale, mass, drag, angularDrag;
        bool useAutoMass, fixedRotation;
        bool operator==(const Applied&) const = default;
    };
    Applied m_applied{};
    mutable KeptByStructure<bool> m_takesPart;
    KeptPose m_pose;    // the transform's
    Pose2D m_synced;    // the transform's pose when physics last read or wrote it
    Pose2D m_previous;  // Box2D's pose before the last step
    Pose2D m_current;   // and after it
    std::optional<glm::vec2> m_movePosition;
    std::optional<float> m_moveAngle;
    glm::vec2 m_gameVelocity{0.0f};  // set while a move overrides the velocity for one step
    float m_gameAngularVelocity = 0.0f;
    bool m_covering = false;
    bool m_fresh = true;            // no step since it was made or enabled: a move is a placement
    std::optional<Pose2D> m_drawn;  // the interpolated pose the transform was given
    glm::vec2 m_pendingVelocity{0.0f};  // set before the body existed
    float m_pendingAngularVelocity = 0.0f;
};

}  // namespace engine
