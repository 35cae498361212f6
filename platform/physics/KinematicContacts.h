#pragma once
// The contacts Box2D does not make: it only collides pairs with a dynamic
// body, but the game expects a kinematic body (a steered projectile, a
// carried hostage) to report trigger overlaps with static colliders and with
// other kinematic bodies. After each step this pass finds those overlaps
// through the broad phase and reports their starts and ends through the
// ledger, per pair of colliders like Box2D's own. Solid pairs are reported
// as collisions only for bodies that ask for it (useFullKinematicContacts).

#include <box2d/b2_world.h>

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "platform/physics/ContactEvent.h"
#include "platform/physics/PhysicsFwd.h"

namespace engine {

class ContactLedger;

class KinematicContacts {
public:
    void Update(const PhysicsWorld& physics, std::span<RigidBody2D* const> bodies,
                ContactLedger& ledger);
    // Drops the collider's overlaps without reporting their ends.
    void Forget(const Collider2D& collider, ContactLedger& ledger);

private:
    using PairKey = std::pair<int, int>;  // instance ids, lower first

    void Scan(const PhysicsWorld& physics, const RigidBody2D& body,
              std::map<PairKey, ContactEvent>& found);
    void TestPair(const PhysicsWorld& physics, const b2Fixture& own, const b2Fixture& other,
                  bool fullContacts, std::map<PairKey, ContactEvent>& found);

    // Ordered by ids, so exits are reported in the same order every run.
    std::map<PairKey, ContactEvent> m_touching;
    std::vector<b2Fixture*> m_candidates;
};

}  // namespace engine
