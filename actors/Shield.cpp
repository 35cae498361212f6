/*
 * Passes a trigger entry on to the Punch component of the entering object; without the Punch tag
 * or the component nothing happens.
 */
#include "actors/Shield.h"

#include "actors/Punch.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"

namespace {
const engine::TypeRegistration<Shield> shieldRegistration("Shield");
}  // namespace

void Shield::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Punch")) return;
    if (auto* punch = other.gameObject().GetComponent<Punch>()) punch->OnTriggerShield();
}
