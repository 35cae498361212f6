/*
 * Counts the touching parts of each pair of colliders and turns the first touch and the last
 * release into events. Box2D calls BeginContact and EndContact, which record into m_events during
 * a step, and TakeEvents hands that list over. ShouldCollide decides by the colliders' layers
 * which fixtures may meet at all.
 */
#include "platform/physics/ContactLedger.h"

#include <box2d/b2_contact.h>

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactMaking.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// Sorting the ids gives (7, 3) and (3, 7) the same key, with 7 in the upper 32 bits and 3 in the
// lower. The cast to 32 bits keeps a negative id from spreading its sign into the upper half.
uint64_t ContactLedger::Key(int colliderA, int colliderB) {
    const auto low = static_cast<uint32_t>(std::min(colliderA, colliderB));
    const auto high = static_cast<uint32_t>(std::max(colliderA, colliderB));
    return (static_cast<uint64_t>(high) << 32) | low;
}

bool ContactLedger::Touch(int colliderA, int colliderB) {
    return ++m_touching[Key(colliderA, colliderB)] == 1;
}

bool ContactLedger::Untouch(int colliderA, int colliderB) {
    auto it = m_touching.find(Key(colliderA, colliderB));
    // A pair that is not counted gives no exit.
    if (it == m_touching.end()) return false;
    if (--it->second > 0) return false;
    m_touching.erase(it);
    return true;
}

std::vector<ContactEvent> ContactLedger::TakeEvents() {
    std::vector<ContactEvent> events;
    events.swap(m_events);
    return events;
}

bool ContactLedger::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = PhysicsWorld::ColliderOf(*fixtureA);
    const Collider2D* b = PhysicsWorld::ColliderOf(*fixtureB);
    // Fixtures without a collider have no layer to compare, so Box2D's own category and mask rules
    // decide.
    if (!a || !b) return b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
    return m_world.LayersCollide(a->m_layer, b->m_layer);
}

namespace {
// The colliders of a contact; both are null when a fixture is not ours.
struct Parties {
    explicit Parties(b2Contact& contact)
        : a(PhysicsWorld::ColliderOf(*contact.GetFixtureA())),
          b(PhysicsWorld::ColliderOf(*contact.GetFixtureB())),
          trigger(contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor()) {}
    bool ours() const { return a && b; }

    Collider2D* a;
    Collider2D* b;
    bool trigger;
};
}  // namespace

void ContactLedger::BeginContact(b2Contact* contact) {
    const Parties p(*contact);
    // Touch comes before the m_stepping test so that contacts begun outside a step are counted
    // too; otherwise their later end would find no entry.
    if (!p.ours() || !Touch(p.a->GetInstanceID(), p.b->GetInstanceID()) || !m_stepping) return;
    if (p.trigger) return Record(TriggerEvent(ContactEvent::Kind::TriggerEnter, *p.a, *p.b));
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    Record(CollisionEvent(*contact->GetFixtureA(), *contact->GetFixtureB(), manifold,
                          contact->GetManifold()->pointCount));
}

void ContactLedger::EndContact(b2Contact* contact) {
    const Parties p(*contact);
    if (!p.ours() || !Untouch(p.a->GetInstanceID(), p.b->GetInstanceID()) || !m_stepping) return;
    // A solid pair only leaves the count, as there is no exit event for collisions.
    if (p.trigger) Record(TriggerEvent(ContactEvent::Kind::TriggerExit, *p.a, *p.b));
}

}  // namespace engine
