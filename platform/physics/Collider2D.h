#pragma once
// The base of the colliders. A collider joins the nearest RigidBody2D on its
// object or up its parents (placed by its object's pose relative to that
// body's object, scale included); a collider with no body above it is
// static, on a static body of its own that follows its object when the game
// moves it. Field edits, moves of the collider's object relative to its body
// and layer changes are picked up before each physics step.
//
// A disabled collider, or one on an inactive object or one marked for
// destruction, has no fixtures: its contacts end silently (no trigger exits).

#include <box2d/b2_fixture.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <utility>
#include <vector>

#include "platform/physics/BodyPose.h"
#include "platform/physics/Liveness.h"
#include "platform/physics/PhysicsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"

namespace engine {

class ShapeBuilder;

class Collider2D : public Component {
public:
    bool isTrigger = false;  // a Box2D sensor: overlaps are reported, nothing is pushed
    float density = 1.0f;    // used when the body's useAutoMass is set
    float friction = 0.4f;
    float bounciness = 0.0f;  // restitution
    glm::vec2 offset{0.0f};   // in the object's local space

    // The body this collider joined; nullptr for a static collider without one.
    RigidBody2D* attachedRigidbody() const { return m_attached.Get(); }
    // Whether a world point lies inside (edges and chains have no inside).
    bool OverlapPoint(const glm::vec2& point) const;
    // The Box2D fixtures this collider made (empty while it takes no part).
    std::span<b2Fixture* const> fixtures() const { return m_fixtures; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Registers the fields every collider shares with a concrete type.
    template <class T>
    static void DescribeFields(TypeBuilder<T>& t) {
        t.Field("isTrigger", &Collider2D::isTrigger);
        // Box2D asserts on a negative density and mixes a negative friction
        // into a NaN.
        t.Field("density", &Collider2D::density).Range(0, WORLD_NUMBER_LIMIT);
        t.Field("friction", &Collider2D::friction).Range(0, WORLD_NUMBER_LIMIT);
        t.Field("bounciness", &Collider2D::bounciness);
        t.Field("offset", &Collider2D::offset).WorldRange();
    }

protected:
    // Adds the shape, in the object's local space, to `builder`.
    virtual void BuildShapes(ShapeBuilder& builder) const = 0;
    // Appends every number the shape is built from, so edits are noticed.
    virtual void AppendShapeKey(std::vector<float>& key) const = 0;

private:
    friend class PhysicsWorld;
    friend class RigidBody2D;
    friend class ContactLedger;
    friend class KinematicContacts;

    // Builds, rebuilds or removes the fixtures to match the fields, the
    // hierarchy and the enabled state.
    void Sync();
    // Builds from the shape key Sync has just put in m_key.
    void Rebuild(b2Body& body, const Affine2D& frame, RigidBody2D* rigidbody);
    void UpdateMaterial();
    void DestroyFixtures();
    b2Body& OwnStaticBody(const Pose2D& pose);
    void ReleaseOwnBody();
    // The world is going away: its Box2D objects die with it.
    void Forget();

    PhysicsWorld* m_world = nullptr;
    // Whether it takes part, and the body it joins if any.
    struct Place {
        bool takesPart = false;
        RigidBody2D* rigidbody = nullptr;
    };
    KeptByStructure<Place> m_place;
    KeptPose m_ownPoseRead;  // this object's, for a collider without a body
    // This step's map into the body's frame, and the world values (of this
    // object, of the body's) it was worked out from.
    Affine2D m_frame;
    std::pair<std::uint64_t, std::uint64_t> m_frameStamps{0, 0};
    std::vector<b2Fixture*> m_fixtures;
    b2Body* m_fixtureBody = nullptr;  // the body the last build went to
    b2Body* m_ownBody = nullptr;      // for a collider without a RigidBody2D
    Pose2D m_ownPose;                 // the object's pose m_ownBody was placed at
    Ref<RigidBody2D> m_attached;
    bool m_built = false;
    Affine2D m_builtFrame;
    std::vector<float> m_builtKey;
    std::vector<float> m_key;  // the key of this step, kept to reuse its storage
    bool m_builtTrigger = false;
    float m_builtDensity = 0.0f;
    float m_builtFriction = 0.0f;
    float m_builtBounciness = 0.0f;
    int m_layer = 0;  // the object's layer when the fixtures were last filtered
};

}  // namespace engine
