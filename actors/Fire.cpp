/*
 * Counts liquid contacts against the flame's strength and, once it reaches 0, runs a delayed
 * routine that stops the flames and shows the remains.
 */
#include "actors/Fire.h"

#include <algorithm>

#include "game/LayoutShow.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Field.h"

namespace {
const engine::TypeRegistration<Fire> fireRegistration("Fire", [](auto& t) {
    t.Field("fireOnEffect", &Fire::fireOnEffect);
    t.Field("fireOffEffect", &Fire::fireOffEffect);
    t.Field("maxHp", &Fire::maxHp);
    t.Field("decreaseHpValue", &Fire::decreaseHpValue);
});
}  // namespace

void Fire::Start() {
    layoutshow::Show(fireOnEffect, true);
    layoutshow::Show(fireOffEffect, false);
    hp = maxHp;
}

void Fire::OnTriggerEnter2D(engine::Collider2D& other) {
    // The strength check also keeps PutOut from starting twice, as further drops can arrive during
    // its delay.
    if (!other.gameObject().CompareTag("Metaball_liquid") || hp <= 0.0f) return;
    // Held at 0: with strength 3 and 2 taken per contact it goes 3, 1, 0.
    hp = std::max(0.0f, hp - decreaseHpValue);
    if (hp <= 0.0f) (void)StartRoutine(PutOut());
}

engine::Routine Fire::PutOut() {
    co_await engine::WaitSeconds(PUT_OUT_DELAY);
    // Set only after the delay, so until then `IsFireOff` still reports a burning flame.
    isFireOff = true;
    // The flames already burning fade out on their own.
    if (fireOnEffect) {
        for (engine::ParticleSystem* particles :
             fireOnEffect->GetComponentsInChildren<engine::ParticleSystem>(
                 engine::GameObject::Inactive::Include))
            particles->emitting = false;
    }
    layoutshow::Show(fireOffEffect, true);
}
