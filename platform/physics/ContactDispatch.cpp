/*
 * Delivers contact events in order by calling the matching handler on the components of a's side
 * and then of b's. Handlers may destroy objects midway, so colliders, objects and components are
 * held through Ref, and both colliders are checked before each handler call. The sign passed down
 * turns the normal and the relative velocity to the receiver's view.
 */
#include "platform/physics/ContactDispatch.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Liveness.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

bool Alive(const Ref<Collider2D>& collider) {
    return collider && !IsGoing(*collider);
}

// The receiving side's view of a collision.
Collision2D SideOf(const ContactEvent& event, Collider2D& self, Collider2D& other, float sign) {
    Collision2D c;
    c.collider = &other;
    c.otherCollider = &self;
    c.rigidbody = other.attachedRigidbody();
    c.otherRigidbody = self.attachedRigidbody();
    c.gameObject = &other.gameObject();
    // The event holds b's velocity minus a's. With a moving at (3, 0) and b at (1, 0) that is (-2,
    // 0), which a's side gets as it is, while b's side gets (2, 0).
    c.relativeVelocity = sign * event.relativeVelocity;
    c.contactCount = event.pointCount;
    for (int i = 0; i < event.pointCount; ++i) {
        // The event's normal points from a to b; the receiver's points at itself.
        c.contactPoints[i] = {event.points[i], -sign * event.normal, event.separations[i]};
    }
    return c;
}

void Deliver(const ContactEvent& event, Component& component, Collider2D& self, Collider2D& other,
             float sign) {
    switch (event.kind) {
        case ContactEvent::Kind::CollisionEnter:
            component.OnCollisionEnter2D(SideOf(event, self, other, sign));
            break;
        case ContactEvent::Kind::TriggerEnter:
            component.OnTriggerEnter2D(other);
            break;
        case ContactEvent::Kind::TriggerExit:
            component.OnTriggerExit2D(other);
            break;
    }
}

// `sign` is +1 for a's side and -1 for b's.
void DeliverSide(const ContactEvent& event, const Ref<Collider2D>& self,
                 const Ref<Collider2D>& other, float sign) {
    std::vector<Ref<GameObject>> parties{&self->gameObject()};
    // The body's object is added only when it differs from the collider's, or its components would
    // hear the event twice.
    if (const RigidBody2D* body = self->attachedRigidbody();
        body && &body->gameObject() != &self->gameObject()) {
        parties.emplace_back(&body->gameObject());
    }
    for (const Ref<GameObject>& party : parties) {
        if (!party) continue;
        // Handlers may add or remove components: walk a snapshot.
        std::vector<Ref<Component>> listeners;
        for (const auto& c : party->components()) listeners.emplace_back(c.get());
        for (const Ref<Component>& listener : listeners) {
            // The previous listener may have destroyed either collider, and Deliver dereferences
            // both. Returning also drops the event for the remaining party.
            if (!Alive(self) || !Alive(other)) return;
            if (Component* c = listener.Get(); c && c->isActiveAndEnabled())
                Deliver(event, *c, *self, *other, sign);
        }
    }
}

}  // namespace

void DispatchContactEvents(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& event : events) {
        if (!Alive(event.a) || !Alive(event.b)) continue;
        DeliverSide(event, event.a, event.b, 1.0f);
        // DeliverSide dereferences its colliders at once, so the check is repeated after a's
        // handlers have run.
        if (!Alive(event.a) || !Alive(event.b)) continue;
        DeliverSide(event, event.b, event.a, -1.0f);
    }
}

}  // namespace engine
