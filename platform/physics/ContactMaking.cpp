/*
 * Builds contact events from Box2D fixtures and manifolds, and can work out a manifold for two
 * fixture children straight from their shapes. ComputeManifold wraps each child in a Part and
 * tries Collide in both orders, since Box2D has a routine for just one order of each mixed pair.
 * Its result is in the caller's order of a and b, which is the form CollisionEvent expects.
 */
#include "platform/physics/ContactMaking.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

ContactEvent TriggerEvent(ContactEvent::Kind kind, Collider2D& a, Collider2D& b) {
    ContactEvent event;
    event.kind = kind;
    event.a = &a;
    event.b = &b;
    return event;
}

ContactEvent CollisionEvent(const b2Fixture& fixtureA, const b2Fixture& fixtureB,
                            const b2WorldManifold& manifold, int pointCount) {
    // Both fixtures must belong to a collider, because the results of ColliderOf are dereferenced
    // here; BeginContact checks this before it calls.
    ContactEvent event =
        TriggerEvent(ContactEvent::Kind::CollisionEnter, *PhysicsWorld::ColliderOf(fixtureA),
                     *PhysicsWorld::ColliderOf(fixtureB));
    event.pointCount = pointCount;
    // At most two points fit, both in the event's arrays and in Box2D's manifold.
    for (int i = 0; i < pointCount; ++i) {
        event.points[i] = ToGlm(manifold.points[i]);
        event.separations[i] = manifold.separations[i];
    }
    event.normal = ToGlm(manifold.normal);
    const b2Body& bodyA = *fixtureA.GetBody();
    const b2Body& bodyB = *fixtureB.GetBody();
    // With no contact point, the velocities are compared at b's centre of mass.
    const b2Vec2 at = pointCount > 0 ? manifold.points[0] : bodyB.GetWorldCenter();
    // The velocity at a point includes the body's spin: a body turning at 2 rad/s adds (0, 6) at a
    // point 3 units to the right of its centre.
    event.relativeVelocity = ToGlm(bodyB.GetLinearVelocityFromWorldPoint(at) -
                                   bodyA.GetLinearVelocityFromWorldPoint(at));
    return event;
}

namespace {

// One child of a fixture; it may point into itself, so it is never copied.
struct Part {
    Part(const b2Fixture& fixture, int child)
        : shape(fixture.GetShape()), transform(fixture.GetBody()->GetTransform()) {
        // Box2D collides a chain one edge at a time. GetChildEdge also copies the neighbouring
        // vertices and the one-sided flag, which a plain edge between the two points would lack.
        // Shapes of other types have a single child, so the index is not needed for them.
        if (shape->GetType() == b2Shape::e_chain) {
            static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
            shape = &edge;
        }
    }
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

    const b2Shape* shape;
    b2Transform transform;
    b2EdgeShape edge;  // a chain's child, as Box2D collides it
};

// The manifold of `a` against `b` for the pairs Box2D collides in this
// order; false when the pair must be asked the other way round.
bool Collide(const Part& a, const Part& b, b2Manifold& manifold) {
    const b2Shape::Type ta = a.shape->GetType();
    const b2Shape::Type tb = b.shape->GetType();
    auto circle = [](const Part& p) { return static_cast<const b2CircleShape*>(p.shape); };
    auto polygon = [](const Part& p) { return static_cast<const b2PolygonShape*>(p.shape); };
    auto edge = [](const Part& p) { return static_cast<const b2EdgeShape*>(p.shape); };
    if (ta == b2Shape::e_circle && tb == b2Shape::e_circle) {
        b2CollideCircles(&manifold, circle(a), a.transform, circle(b), b.transform);
    } else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle) {
        b2CollidePolygonAndCircle(&manifold, polygon(a), a.transform, circle(b), b.transform);
    } else if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon) {
        b2CollidePolygons(&manifold, polygon(a), a.transform, polygon(b), b.transform);
    } else if (ta == b2Shape::e_edge && tb == b2Shape::e_circle) {
        b2CollideEdgeAndCircle(&manifold, edge(a), a.transform, circle(b), b.transform);
    } else if (ta == b2Shape::e_edge && tb == b2Shape::e_polygon) {
        b2CollideEdgeAndPolygon(&manifold, edge(a), a.transform, polygon(b), b.transform);
    } else {
        // Circle against polygon or edge, and polygon against edge, work only with the arguments
        // exchanged. Two edges have no routine in either order.
        return false;
    }
    return true;
}

}  // namespace

int ComputeManifold(const b2Fixture& a, int childA, const b2Fixture& b, int childB,
                    b2WorldManifold& out) {
    const Part partA(a, childA);
    const Part partB(b, childB);
    b2Manifold manifold;
    manifold.pointCount = 0;
    bool swapped = false;
    if (!Collide(partA, partB, manifold)) {
        if (!Collide(partB, partA, manifold)) return 0;
        swapped = true;
    }
    if (manifold.pointCount == 0) return 0;
    const Part& first = swapped ? partB : partA;
    const Part& second = swapped ? partA : partB;
    // The manifold is stored relative to the shapes in the order Collide took them, so transforms
    // and radii must follow that order and not the caller's.
    out.Initialize(&manifold, first.transform, first.shape->m_radius, second.transform,
                   second.shape->m_radius);
    // For a circle a against a box b, the box had to come first, so the normal runs from b to a,
    // say (1, 0). Callers expect a to b, which is (-1, 0).
    if (swapped) out.normal = -out.normal;
    return manifold.pointCount;
}

}  // namespace engine
