#pragma once
// A hinge (Box2D revolute joint) between the body on this object and
// `connectedBody`, or a fixed point of the world when that is none or gone.
// The joint is made when both bodies exist and remade when the bodies or
// anchors change; motor and limits are applied before each step. Disabling
// the component removes the joint; a joint pulled harder than `breakForce`
// breaks and its component is destroyed.
//
// Angles and speeds are those of this object's body relative to the
// connected body, in degrees, counter-clockwise positive; the angle counts
// from the pose the two had when the joint was made.

#include <box2d/b2_revolute_joint.h>

#include <glm/glm.hpp>
#include <limits>
#include <optional>

#include "platform/physics/Liveness.h"
#include "platform/physics/PhysicsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class HingeJoint2D final : public Component {
public:
    Ref<RigidBody2D> connectedBody;
    glm::vec2 anchor{0.0f};  // in this object's local space
    // In the connected object's local space, or in the world without one.
    // With autoConfigureConnectedAnchor it is computed (and written here)
    // from `anchor` when the joint is made.
    glm::vec2 connectedAnchor{0.0f};
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;  // whether the two bodies collide with each other
    bool useMotor = false;
    float motorSpeed = 0.0f;  // degrees per second
    float maxMotorTorque = 10000.0f;
    bool useLimits = false;
    float lowerAngle = 0.0f;  // degrees
    float upperAngle = 359.0f;
    float breakForce = std::numeric_limits<float>::max();

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second
    // The Box2D joint while one exists.
    b2RevoluteJoint* box2dJoint() const { return m_joint; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    // Makes, remakes or removes the joint to match the fields.
    void Sync();
    void Create(b2Body& connected, b2Body& own, const RigidBody2D* other);
    void ApplyMotorAndLimits();
    // After a step; `invDt` turns the solver's impulses into forces.
    void CheckBreak(float invDt);
    void DestroyJoint();
    void Forget();

    PhysicsWorld* m_world = nullptr;
    // The body on this object while the joint takes part, else nullptr.
    KeptByStructure<RigidBody2D*> m_own;
    b2RevoluteJoint* m_joint = nullptr;
    bool m_broken = false;
    struct Built {
        b2Body* connected = nullptr;
        b2Body* own = nullptr;
        glm::vec2 anchor{0.0f};
        glm::vec2 connectedAnchor{0.0f};
        bool autoConfigure = true;
        bool enableCollision = false;
        bool operator==(const Built&) const = default;
    };
    Built m_built;
    // The motor and limits as last written to the joint (radians).
    struct Settings {
        bool useMotor = false;
        float motorSpeed = 0.0f;
        float maxMotorTorque = 0.0f;
        bool useLimits = false;
        float lower = 0.0f;
        float upper = 0.0f;
        bool operator==(const Settings&) const = default;
    };
    std::optional<Settings> m_applied;  // none for a joint not yet set
};

}  // namespace engine
