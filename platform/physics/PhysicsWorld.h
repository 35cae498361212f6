#pragma once
// The physics world of an engine: a Box2D world stepped in the engine's
// fixed steps, the components' bodies, colliders and joints, layers with a
// collision matrix, and queries. It joins the engine's frame and becomes
// the `Service<PhysicsWorld>` of the run when made, and leaves both when
// destroyed (before the engine: declare it after the engine it joins).
// Physics components awake into the world that is the service then.
//
// Each fixed step:
//  1. bodies, colliders and joints take on what the game changed since the
//     last step (fields, enabled state, moves of their objects);
//  2. Box2D steps (8 velocity and 3 position iterations); its contact
//     callbacks only collect events;
//  3. the kinematic pass adds the overlaps Box2D does not make;
//  4. the new poses are written to the transforms (parents first);
//  5. joints pulled past their break force break;
//  6. the step's events are handed to the game (see ContactDispatch.h).
//
// Drawing: Draw sets the transform of each moving body to its pose
// interpolated between the last two steps, and BeginFrame puts the true
// poses back, so the game's handlers only ever see the physics state.

#include <box2d/b2_world.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "platform/app/Service.h"
#include "platform/engine/FrameSystem.h"
#include "platform/physics/ContactLedger.h"
#include "platform/physics/KinematicContacts.h"
#include "platform/physics/PhysicsFwd.h"
#include "platform/physics/RaycastHit2D.h"

namespace engine {

class Engine;

class PhysicsWorld final : public FrameSystem {
public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;
    // Rays longer than this are cut to it (Box2D needs an end point).
    static constexpr float MAX_RAY_DISTANCE = 1.0e5f;

    enum class LayerContact { Collide, Ignore };
    enum class QueryTriggers { Include, Ignore };
    enum class Interpolation { On, Off };

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec2 gravity() const;
    void SetGravity(const glm::vec2& gravity);

    // Layers are the objects' layers, 0 to 31 (others count as 0). All
    // pairs collide until told otherwise; the matrix is symmetric.
    void SetLayerCollision(int layerA, int layerB, LayerContact contact);
    bool LayersCollide(int layerA, int layerB) const;
    static uint32_t LayerBit(int layer);

    // On by default; tests that compare transforms may turn it off.
    void SetInterpolation(Interpolation interpolation) { m_interpolation = interpolation; }

    // The nearest collider along the ray whose object's layer is in
    // `layerMask`. A ray that starts inside a collider does not hit it.
    RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction,
                         float distance = MAX_RAY_DISTANCE, uint32_t layerMask = ALL_LAYERS,
                         QueryTriggers triggers = QueryTriggers::Include) const;
    // The colliders overlapping a circle or containing a point, each once,
    // in a fixed order.
    std::vector<Collider2D*> OverlapCircle(const glm::vec2& center, float radius,
                                           uint32_t layerMask = ALL_LAYERS,
                                           QueryTriggers triggers = QueryTriggers::Include) const;
    std::vector<Collider2D*> OverlapPoint(const glm::vec2& point, uint32_t layerMask = ALL_LAYERS,
                                          QueryTriggers triggers = QueryTriggers::Include) const;

    void BeginFrame() override;
    void FixedStep(float dt) override;
    void Draw(float interpolation) override;

    // The Box2D world, for layers that build on Box2D directly (terrain).
    // Their fixtures take part in events and queries when their user data
    // pointer is the Collider2D they belong to.
    b2World& box2d() { return m_world; }
    const b2World& box2d() const { return m_world; }
    static Collider2D* ColliderOf(const b2Fixture& fixture);

private:
    friend class RigidBody2D;
    friend class Collider2D;
    friend class HingeJoint2D;

    // Enters `component` into the world that is the service now, once.
    template <class T>
    static void Join(T& component, PhysicsWorld*& world) {
        if (world) return;
        world = Service<PhysicsWorld>::Get();
        if (world) world->Register(component);
    }
    void Register(RigidBody2D& body) {
        m_bodies.push_back(&body);
        m_orderKnown = false;
    }
    void Register(Collider2D& collider) { m_colliders.push_back(&collider); }
    void Register(HingeJoint2D& joint) { m_joints.push_back(&joint); }
    void Unregister(RigidBody2D& body);
    void Unregister(Collider2D& collider);
    void Unregister(HingeJoint2D& joint);

    b2Body* groundBody() { return m_ground; }
    // Drops the kinematic pass's overlaps of a collider or of a body's
    // colliders without reporting their ends (Box2D's own end silently
    // because they end outside the step).
    void ForgetContactsOf(const Collider2D& collider);
    void ForgetContactsOf(const b2Body& body);
    // Removes the colliders' fixtures and the joints on a body about to go.
    void DetachAllFrom(b2Body& body);
    // Wakes the dynamic bodies a static or kinematic body touched or now
    // overlaps, after the game moved it or gave it new fixtures: Box2D
    // updates no contact between two bodies that are not awake and moving.
    void WakeAround(b2Body& body);
    // The bodies, parents before children, so each writes its pose last;
    // ties keep the order the bodies joined in. Sorted again only when a
    // body joins or leaves or an object's depth in the hierarchy changes.
    const std::vector<RigidBody2D*>& ParentsFirst();
    void Refilter();

    Engine& m_engine;
    PhysicsWorld* m_previousService;
    ContactLedger m_ledger{*this};  // outlives m_world, which calls it
    b2World m_world;
    b2Body* m_ground = nullptr;
    KinematicContacts m_kinematic;
    std::vector<RigidBody2D*> m_bodies;
    std::vector<RigidBody2D*> m_parentsFirst;
    std::vector<int> m_parentsFirstDepths;  // the depth of each, when sorted
    bool m_orderKnown = false;
    std::uint64_t m_orderStructure = 0;  // the structure the depths were checked in
    std::vector<Collider2D*> m_colliders;
    std::vector<HingeJoint2D*> m_joints;
    uint32_t m_layerMasks[LAYER_COUNT];
    Interpolation m_interpolation = Interpolation::On;
};

}  // namespace engine
