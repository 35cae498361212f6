/*
 * Finds the pairs touched by enabled kinematic bodies anew after each step and compares them with
 * those of the step before. Update gathers the pairs through Scan, which asks the broad phase what
 * lies near each fixture child, and TestPair, which settles each candidate on the exact shapes.
 * The difference between the new map and m_touching goes to the ledger as starts and ends, then
 * the new map takes the old one's place. Forget keeps the ledger's counts level when a collider
 * leaves in between.
 */
#include "platform/physics/KinematicContacts.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactLedger.h"
#include "platform/physics/ContactMaking.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"

namespace engine {

namespace {

class CandidateQuery final : public b2QueryCallback {
public:
    explicit CandidateQuery(std::vector<b2Fixture*>& out) : m_out(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        m_out.push_back(fixture);
        return true;
    }

private:
    std::vector<b2Fixture*>& m_out;
};

bool WantsFullContacts(const b2Body& body) {
    const auto* rigidbody =
        reinterpret_cast<const RigidBody2D*>(const_cast<b2Body&>(body).GetUserData().pointer);
    return rigidbody && body.GetType() == b2_kinematicBody && rigidbody->useFullKinematicContacts;
}

}  // namespace

void KinematicContacts::Update(const PhysicsWorld& physics, std::span<RigidBody2D* const> bodies,
                               ContactLedger& ledger) {
    std::map<PairKey, ContactEvent> found;
    for (const RigidBody2D* body : bodies) {
        const b2Body* b = body->box2dBody();
        // A disabled body has no broad-phase proxies, so Scan could not ask for its fixtures'
        // boxes.
        if (b && b->IsEnabled() && b->GetType() == b2_kinematicBody) Scan(physics, *body, found);
    }
    // Starts first: a pair that moved from one fixture to another (a rebuilt
    // chain) keeps its count above zero and reports nothing.
    for (auto& [key, event] : found) {
        if (!m_touching.contains(key) && ledger.Touch(key.first, key.second)) ledger.Record(event);
    }
    // Untouch runs only for pairs that are gone, but for solid ones too, so the count falls even
    // where no end is reported. A trigger's exit reuses the event from the last pass that saw the
    // overlap.
    for (auto& [key, event] : m_touching) {
        if (found.contains(key) || !ledger.Untouch(key.first, key.second)) continue;
        if (event.kind == ContactEvent::Kind::TriggerEnter) {
            event.kind = ContactEvent::Kind::TriggerExit;
            ledger.Record(event);
        }
    }
    m_touching = std::move(found);
}

void KinematicContacts::Scan(const PhysicsWorld& physics, const RigidBody2D& body,
                             std::map<PairKey, ContactEvent>& found) {
    const b2Body& own = *body.box2dBody();
    for (const b2Fixture* f = own.GetFixtureList(); f; f = f->GetNext()) {
        // TestPair uses this fixture's collider without a null check.
        if (!PhysicsWorld::ColliderOf(*f)) continue;
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            m_candidates.clear();
            CandidateQuery query(m_candidates);
            physics.box2d().QueryAABB(&query, f->GetAABB(child));
            for (const b2Fixture* other : m_candidates) {
                const b2Body& otherBody = *other->GetBody();
                // The ledger already hears of pairs with a dynamic body from Box2D itself.
                if (&otherBody == &own || otherBody.GetType() == b2_dynamicBody) continue;
                TestPair(physics, *f, *other,
                         WantsFullContacts(own) || WantsFullContacts(otherBody), found);
            }
        }
    }
}

void KinematicContacts::TestPair(const PhysicsWorld& physics, const b2Fixture& own,
                                 const b2Fixture& other, bool fullContacts,
                                 std::map<PairKey, ContactEvent>& found) {
    Collider2D* a = PhysicsWorld::ColliderOf(own);
    Collider2D* b = PhysicsWorld::ColliderOf(other);
    const bool trigger = own.IsSensor() || other.IsSensor();
    if (!b || a == b || (!trigger && !fullContacts) ||
        !physics.LayersCollide(a->m_layer, b->m_layer))
        return;
    // Ids 9 and 4 give (4, 9) whichever body is scanned. std::minmax returns references, so it is
    // the named type, not auto, that copies the ids.
    const PairKey key = std::minmax(a->GetInstanceID(), b->GetInstanceID());
    // Two kinematic bodies meet twice, once in each one's scan; the first event found stands.
    if (found.contains(key)) return;

    const b2Transform& ownTransform = own.GetBody()->GetTransform();
    const b2Transform& otherTransform = other.GetBody()->GetTransform();
    for (int i = 0; i < own.GetShape()->GetChildCount(); ++i) {
        for (int j = 0; j < other.GetShape()->GetChildCount(); ++j) {
            // The query matches enlarged boxes and yields whole fixtures, so this cheap test drops
            // child pairs that cannot meet.
            if (!b2TestOverlap(own.GetAABB(i), other.GetAABB(j))) continue;
            if (trigger) {
                if (!b2TestOverlap(own.GetShape(), i, other.GetShape(), j, ownTransform,
                                   otherTransform))
                    continue;
                found.emplace(key, TriggerEvent(ContactEvent::Kind::TriggerEnter, *a, *b));
                return;
            }
            b2WorldManifold manifold;
            if (const int points = ComputeManifold(own, i, other, j, manifold); points > 0) {
                found.emplace(key, CollisionEvent(own, other, manifold, points));
                return;
            }
        }
    }
}

void KinematicContacts::Forget(const Collider2D& collider, ContactLedger& ledger) {
    const int id = collider.GetInstanceID();
    std::erase_if(m_touching, [&](const auto& entry) {
        const PairKey& key = entry.first;
        if (key.first != id && key.second != id) return false;
        // The result is ignored, so no end is reported. Without the call the count would stay up
        // and a later start would go unreported.
        ledger.Untouch(key.first, key.second);
        return true;
    });
}

}  // namespace engine
