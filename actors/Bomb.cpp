/*
 * Waits out an arming delay, then turns a qualifying contact into one explosion. Start launches
 * the timer that sets `init`, which only the collision path checks; OnExplosion skips it. Both
 * paths meet in Explode, and `isExplosion` keeps them from running it twice.
 */
#include "actors/Bomb.h"

#include <glm/glm.hpp>

#include "platform/log/Log.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "stage/CameraShake.h"
#include "stage/GameManager.h"

namespace {
const engine::TypeRegistration<Bomb> bombRegistration("Bomb", [](auto& t) {
    t.Field("explosion", &Bomb::explosion);
});
}  // namespace

void Bomb::Start() {
    (void)StartRoutine(Arm());
}

engine::Routine Bomb::Arm() {
    co_await engine::WaitSeconds(ARM_SECONDS);
    init = true;
}

void Bomb::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!init || isExplosion || !collision.gameObject) return;
    const engine::GameObject& other = *collision.gameObject;
    // The speed test reads the bomb's own body from the collision's `otherRigidbody`; `gameObject`
    // is the thing it met.
    const engine::RigidBody2D* own = collision.otherRigidbody;
    const bool struck = other.CompareTag("Missile") || other.CompareTag("Explosion");
    // Either speed is enough: a bomb lying still but hit at 3 units a second goes off through the
    // relative velocity.
    const bool fast = (own && glm::length(own->velocity()) > EXPLODE_SPEED) ||
                      glm::length(collision.relativeVelocity) > EXPLODE_SPEED;
    if (struck || fast) Explode();
}

void Bomb::OnExplosion() {
    if (!isExplosion) Explode();
}

void Bomb::Explode() {
    // Set before anything is spawned or destroyed, so a further contact or OnExplosion call finds
    // the bomb already spent.
    isExplosion = true;
    if (explosion) {
        // Under the bomb's parent (the stage), so the blast leaves with the stage;
        // placed before it wakes, so its burst of particles starts at the bomb.
        const engine::Placement at{transform().position(), scene().random().Range(0.0f, 360.0f)};
        auto spawned = engine::Instantiate(scene(), *explosion.asset, gameObject().parent(), at);
        // A failed spawn is only logged; the camera shake and the bomb's removal still follow.
        if (!spawned) {
            engine::log::Error("Bomb explosion \"" + explosion.path +
                               "\" : " + spawned.error().message);
        }
    }
    if (GameManager::IsInstance()) {
        if (::CameraShake* shake = GameManager::instance()->CameraShake())
            shake->Shake(ShakeType::Bomb);
    }
    scene().Destroy(gameObject());
}
