/*
 * Owns the Box2D world and carries state between it and the game's components. FixedStep brings
 * bodies, colliders and joints up to date, steps the world, writes the resulting poses back and
 * only then hands the contact events to the game. Between steps, Draw puts blended poses into the
 * transforms and BeginFrame takes them out again, so the game works with the physics poses. Loops
 * that write transforms go through ParentsFirst, since moving a parent moves its children. The ray
 * and overlap queries read the world as it stands and share the same layer and trigger filters.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>

#include <algorithm>
#include <functional>

#include "platform/app/Service.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactDispatch.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {
constexpr glm::vec2 DEFAULT_GRAVITY{0.0f, -9.81f};

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.parent(); o; o = o->parent()) ++depth;
    return depth;
}

template <class T>
void Remove(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : m_engine(engine),
      m_previousService(Service<PhysicsWorld>::Get()),
      m_world(ToB2(DEFAULT_GRAVITY)) {
    // Box2D keeps only the pointers, so the ledger must live as long as the world uses it.
    m_world.SetContactListener(&m_ledger);
    m_world.SetContactFilter(&m_ledger);
    b2BodyDef ground;
    m_ground = m_world.CreateBody(&ground);
    std::fill(std::begin(m_layerMasks), std::end(m_layerMasks), ALL_LAYERS);
    m_engine.AddSystem(*this);
    Service<PhysicsWorld>::Provide(this);
}

PhysicsWorld::~PhysicsWorld() {
    // The components outlive their Box2D objects, which go with the world.
    for (RigidBody2D* body : m_bodies) body->Forget();
    for (Collider2D* collider : m_colliders) collider->Forget();
    for (HingeJoint2D* joint : m_joints) joint->Forget();
    m_engine.RemoveSystem(*this);
    // A world made later may have taken the service over; it must not be pushed out by this one's
    // end.
    if (Service<PhysicsWorld>::Get() == this) Service<PhysicsWorld>::Provide(m_previousService);
}

glm::vec2 PhysicsWorld::gravity() const {
    return ToGlm(m_world.GetGravity());
}

void PhysicsWorld::SetGravity(const glm::vec2& gravity) {
    m_world.SetGravity(ToB2(gravity));
}

// Layer 3 gives 8. A layer out of range, such as -1, counts as layer 0 and gives 1, which also
// keeps the shift within the word. LayerIndex must treat such layers the same way, or the mask
// read and the bit tested would disagree.
uint32_t PhysicsWorld::LayerBit(int layer) {
    return layer >= 0 && layer < LAYER_COUNT ? 1u << static_cast<uint32_t>(layer) : 1u;
}

namespace {
int LayerIndex(int layer) {
    return layer >= 0 && layer < PhysicsWorld::LAYER_COUNT ? layer : 0;
}
}  // namespace

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    return (m_layerMasks[LayerIndex(layerA)] & LayerBit(layerB)) != 0;
}

// Writes both layers' masks, which keeps the table symmetric. That is why LayersCollide may read
// one side only, and why a change in the mask of `a` alone tells whether anything changed.
void PhysicsWorld::SetLayerCollision(int layerA, int layerB, LayerContact contact) {
    const int a = LayerIndex(layerA);
    const int b = LayerIndex(layerB);
    const uint32_t before = m_layerMasks[a];
    if (contact == LayerContact::Collide) {
        m_layerMasks[a] |= LayerBit(b);
        m_layerMasks[b] |= LayerBit(a);
    } else {
        m_layerMasks[a] &= ~LayerBit(b);
        m_layerMasks[b] &= ~LayerBit(a);
    }
    if (m_layerMasks[a] != before) Refilter();
}

// Box2D asks the filter when a pair forms, not at each step. Refiltering marks the existing
// contacts for another look and offers the fixtures for pairing again, so a new rule also reaches
// bodies already touching or near each other.
void PhysicsWorld::Refilter() {
    for (b2Body* body = m_world.GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

Collider2D* PhysicsWorld::ColliderOf(const b2Fixture& fixture) {
    // Box2D 2.4 offers the user data of a fixture only through a mutable one.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

void PhysicsWorld::Unregister(RigidBody2D& body) {
    Remove(m_bodies, body);
    // The cached order may still hold the removed body's pointer, so it has to be rebuilt before
    // its next use.
    m_orderKnown = false;
}
void PhysicsWorld::Unregister(Collider2D& collider) {
    Remove(m_colliders, collider);
}
void PhysicsWorld::Unregister(HingeJoint2D& joint) {
    Remove(m_joints, joint);
}

void PhysicsWorld::ForgetContactsOf(const Collider2D& collider) {
    m_kinematic.Forget(collider, m_ledger);
}

void PhysicsWorld::ForgetContactsOf(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (const Collider2D* collider = ColliderOf(*f)) ForgetContactsOf(*collider);
    }
}

// Has to run before the body is destroyed: Box2D frees a body's fixtures and joints along with it,
// which would leave the components holding dead pointers. A joint goes whichever of its two ends
// the body is.
void PhysicsWorld::DetachAllFrom(b2Body& body) {
    for (Collider2D* collider : m_colliders) {
        if (collider->m_fixtureBody == &body) collider->DestroyFixtures();
    }
    for (HingeJoint2D* joint : m_joints) {
        if (joint->m_joint &&
            (joint->m_joint->GetBodyA() == &body || joint->m_joint->GetBodyB() == &body)) {
            joint->DestroyJoint();
        }
    }
    ForgetContactsOf(body);
}

namespace {
class WakeDynamic final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->GetBody()->GetType() == b2_dynamicBody) fixture->GetBody()->SetAwake(true);
        return true;
    }
};
}  // namespace

// Wakes the bodies in contact with this one, then the dynamic bodies whose boxes lie close by
// without a contact. Boxes are compared, not shapes, so a near neighbour may be woken for nothing.
// A disabled body has no proxies to take boxes from, hence the early return.
void PhysicsWorld::WakeAround(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
    if (!body.IsEnabled()) return;
    WakeDynamic wake;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            m_world.QueryAABB(&wake, f->GetAABB(child));
    }
}

const std::vector<RigidBody2D*>& PhysicsWorld::ParentsFirst() {
    // Depths change only with the hierarchy.
    if (m_orderKnown && m_orderStructure != GameObject::structureVersion()) {
        m_orderStructure = GameObject::structureVersion();
        // Many structure changes leave the bodies' depths as they were, and then the old order
        // still holds. The pointers are good to follow here, because removing a body clears
        // m_orderKnown.
        for (size_t i = 0; i < m_parentsFirst.size(); ++i) {
            if (Depth(m_parentsFirst[i]->gameObject()) != m_parentsFirstDepths[i]) {
                m_orderKnown = false;
                break;
            }
        }
    }
    if (m_orderKnown) return m_parentsFirst;
    std::vector<std::pair<int, RigidBody2D*>> byDepth;
    byDepth.reserve(m_bodies.size());
    for (RigidBody2D* body : m_bodies) byDepth.emplace_back(Depth(body->gameObject()), body);
    // Depths 2, 0, 1, 0 become 0, 0, 1, 2. The stable sort keeps bodies of equal depth in the
    // order of m_bodies, so the result does not vary between runs.
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_parentsFirst.clear();
    m_parentsFirstDepths.clear();
    for (const auto& [depth, body] : byDepth) {
        m_parentsFirst.push_back(body);
        m_parentsFirstDepths.push_back(depth);
    }
    m_orderKnown = true;
    m_orderStructure = GameObject::structureVersion();
    return m_parentsFirst;
}

void PhysicsWorld::FixedStep(float dt) {
    // Syncing only reads the game's objects and changes Box2D, so the lists
    // cannot change under these loops except by bodies joining at the end:
    // indices, not iterators, which a joining body would invalidate.
    // NOLINTBEGIN(modernize-loop-convert)
    for (size_t i = 0; i < m_bodies.size(); ++i) m_bodies[i]->SyncBeforeStep(dt);
    // Colliders come after the bodies their fixtures hang on, and joints last, since a joint is
    // made only when both its bodies exist.
    for (size_t i = 0; i < m_colliders.size(); ++i) m_colliders[i]->Sync();
    for (size_t i = 0; i < m_joints.size(); ++i) m_joints[i]->Sync();
    // NOLINTEND(modernize-loop-convert)

    m_ledger.SetStepping(true);
    m_world.Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    // Kinematic moves still carry their covering velocities here.
    m_kinematic.Update(*this, m_bodies, m_ledger);
    m_ledger.SetStepping(false);

    // A child's pose must be written after its parent's, or the parent's move would carry the
    // child off again.
    for (RigidBody2D* body : ParentsFirst()) body->SyncAfterStep();
    // An impulse of 2 over a step of 0.02 is a force of 100, so dt must be above zero. The loop
    // holds iterators, so CheckBreak must not take a joint out of m_joints at once.
    for (HingeJoint2D* joint : m_joints) joint->CheckBreak(1.0f / dt);
    // Last, so that handlers see the poses after the step and run when Box2D is no longer locked
    // by it.
    DispatchContactEvents(m_ledger.TakeEvents());
}

void PhysicsWorld::Draw(float interpolation) {
    if (m_interpolation == Interpolation::Off) return;
    // Decide before writing: a parent's drawn pose moves its children.
    std::vector<RigidBody2D*> drawn;
    for (RigidBody2D* body : ParentsFirst()) {
        const b2Body* b = body->m_body;
        if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody ||
            body->m_previous == body->m_current)
            continue;
        // A body the game moved since the step shows where the game put it;
        // one an earlier draw placed (a window draws again between game
        // frames) is placed anew.
        const Pose2D& pose = body->m_pose.Of(body->transform());
        if (pose == body->m_synced || body->m_drawn == pose) drawn.push_back(body);
    }
    for (RigidBody2D* body : drawn) {
        WritePose(body->transform(), Lerp(body->m_previous, body->m_current, interpolation));
        // Read back from the transform instead of keeping the blended value: later checks compare
        // poses exactly, and the way through the transform may round. Parents are written first,
        // so a child's pose read here is not moved by them afterwards.
        body->m_drawn = body->m_pose.Of(body->transform());
    }
}

void PhysicsWorld::BeginFrame() {
    for (RigidBody2D* body : ParentsFirst()) {
        const std::optional<Pose2D> drawn = body->m_drawn;
        body->m_drawn.reset();
        // Moved by someone since it was drawn: the next step places it there.
        if (!drawn || body->m_pose.Of(body->transform()) != *drawn) continue;
        WritePose(body->transform(), body->m_current);
        // Marks the restored pose as one physics wrote, so Draw does not take it for a move by the
        // game.
        body->m_synced = body->m_pose.Of(body->transform());
    }
}

namespace {

class NearestHit final : public b2RayCastCallback {
public:
    NearestHit(uint32_t layerMask, PhysicsWorld::QueryTriggers triggers)
        : m_layerMask(layerMask), m_triggers(triggers) {}

    // Box2D reports fixtures in no order of distance, and the returned fraction cuts the ray
    // short. After a hit at 0.8 one at 0.3 may still come and overwrite it, but nothing beyond 0.3
    // follows, so the last hit stored is the nearest.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = PhysicsWorld::ColliderOf(*fixture);
        if (!collider ||
            (PhysicsWorld::LayerBit(collider->gameObject().layer()) & m_layerMask) == 0 ||
            (fixture->IsSensor() && m_triggers == PhysicsWorld::QueryTriggers::Ignore)) {
            return -1.0f;  // not this one: go on as if it were not there
        }
        hit.collider = collider;
        hit.rigidbody = collider->attachedRigidbody();
        hit.point = ToGlm(point);
        hit.normal = ToGlm(normal);
        hit.fraction = fraction;
        return fraction;  // only nearer ones from now on
    }

    RaycastHit2D hit;

private:
    uint32_t m_layerMask;
    PhysicsWorld::QueryTriggers m_triggers;
};

// Collects each matching collider once, in the order the broad phase gives.
class ColliderQuery final : public b2QueryCallback {
public:
    template <class Test>
    ColliderQuery(uint32_t layerMask, PhysicsWorld::QueryTriggers triggers, Test test)
        : m_layerMask(layerMask), m_triggers(triggers), m_test(std::move(test)) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = PhysicsWorld::ColliderOf(*fixture);
        // The exact test stands last, so it runs only for colliders that pass the filters and are
        // not yet found. A collider with several fixtures or a chain with many edges is reported
        // repeatedly.
        if (!collider ||
            (PhysicsWorld::LayerBit(collider->gameObject().layer()) & m_layerMask) == 0 ||
            (fixture->IsSensor() && m_triggers == PhysicsWorld::QueryTriggers::Ignore) ||
            std::find(found.begin(), found.end(), collider) != found.end() || !m_test(*fixture)) {
            // Returning false would end the whole query, not just skip this fixture.
            return true;
        }
        found.push_back(collider);
        return true;
    }

    std::vector<Collider2D*> found;

private:
    uint32_t m_layerMask;
    PhysicsWorld::QueryTriggers m_triggers;
    std::function<bool(const b2Fixture&)> m_test;
};

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(const glm::vec2& origin, const glm::vec2& direction,
                                   float distance, uint32_t layerMask,
                                   QueryTriggers triggers) const {
    const float length = glm::length(direction);
    // Written as negations so that a NaN length or distance also gives an empty result.
    if (!(length > 0.0f) || !(distance > 0.0f)) return {};
    // The cap keeps the end point finite: an infinite distance times a zero component of the
    // direction would be NaN.
    const float reach = std::min(distance, MAX_RAY_DISTANCE);
    NearestHit nearest(layerMask, triggers);
    m_world.RayCast(&nearest, ToB2(origin), ToB2(origin + direction / length * reach));
    // Fractions count along the capped ray: with a reach of 10, a hit at 0.25 lies 2.5 units away.
    nearest.hit.distance = nearest.hit.fraction * reach;
    return nearest.hit;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(const glm::vec2& center, float radius,
                                                     uint32_t layerMask,
                                                     QueryTriggers triggers) const {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    const b2Transform at(ToB2(center), b2Rot(0.0f));
    // The box query only preselects; this test decides on the real shapes, child by child. A chain
    // is a row of edges without an inside, so a circle wholly within a loop does not overlap it.
    ColliderQuery query(layerMask, triggers, [&](const b2Fixture& f) {
        for (int child = 0; child < f.GetShape()->GetChildCount(); ++child) {
            if (b2TestOverlap(&circle, 0, f.GetShape(), child, at, f.GetBody()->GetTransform()))
                return true;
        }
        return false;
    });
    b2AABB bounds;
    circle.ComputeAABB(&bounds, at, 0);
    m_world.QueryAABB(&query, bounds);
    return query.found;
}

// Edges and chains enclose no area, so Box2D's point test is false for them and they are not found
// here.
std::vector<Collider2D*> PhysicsWorld::OverlapPoint(const glm::vec2& point, uint32_t layerMask,
                                                    QueryTriggers triggers) const {
    ColliderQuery query(layerMask, triggers,
                        [&](const b2Fixture& f) { return f.TestPoint(ToB2(point)); });
    b2AABB bounds;
    // Far from the origin the margin is lost to rounding, as at 10, where floats lie further apart
    // than b2_epsilon. The box then shrinks to the point itself, which still works because
    // touching boxes count as overlapping.
    bounds.lowerBound = ToB2(point) - b2Vec2(b2_epsilon, b2_epsilon);
    bounds.upperBound = ToB2(point) + b2Vec2(b2_epsilon, b2_epsilon);
    m_world.QueryAABB(&query, bounds);
    return query.found;
}

}  // namespace engine
