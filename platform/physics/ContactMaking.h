#pragma once
// Builds contact events from Box2D's view of a contact, for the step's own
// contacts and for those the kinematic pass finds.

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include "platform/physics/ContactEvent.h"

namespace engine {

class Collider2D;

ContactEvent TriggerEvent(ContactEvent::Kind kind, Collider2D& a, Collider2D& b);
// `manifold` holds the contact's world points and its normal from a to b;
// the relative velocity is read from the fixtures' bodies.
ContactEvent CollisionEvent(const b2Fixture& fixtureA, const b2Fixture& fixtureB,
                            const b2WorldManifold& manifold, int pointCount);

// The world manifold of two touching solid fixture children, as Box2D makes
// it for a contact of its own; 0 points when they do not touch. Edges and
// chains do not touch each other.
int ComputeManifold(const b2Fixture& a, int childA, const b2Fixture& b, int childB,
                    b2WorldManifold& out);

}  // namespace engine
