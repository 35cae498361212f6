#pragma once
// Box2D's contact callbacks, turned into the game's events. Contacts are
// counted per pair of colliders (a collider may own many fixtures, a chain
// many children), so a pair enters once and exits once however many of its
// parts touch. Events are only recorded while the world steps: contacts that
// end because the game disabled or destroyed something end silently.
//
// The callbacks only read Box2D and append values; nothing in them changes
// the world or reaches game code.

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/ContactEvent.h"

namespace engine {

class PhysicsWorld;

class ContactLedger final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactLedger(const PhysicsWorld& world) : m_world(world) {}

    void SetStepping(bool stepping) { m_stepping = stepping; }
    bool stepping() const { return m_stepping; }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // One more touching part of the pair; true when it is the first.
    bool Touch(int colliderA, int colliderB);
    // One touching part fewer; true when it was the last.
    bool Untouch(int colliderA, int colliderB);

    void Record(ContactEvent event) { m_events.push_back(std::move(event)); }
    // Hands over the events collected since the last call.
    std::vector<ContactEvent> TakeEvents();

private:
    static uint64_t Key(int colliderA, int colliderB);

    const PhysicsWorld& m_world;
    bool m_stepping = false;
    std::unordered_map<uint64_t, int> m_touching;
    std::vector<ContactEvent> m_events;
};

}  // namespace engine
