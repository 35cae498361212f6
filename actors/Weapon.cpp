/*
 * Hands a pointer to itself to the Punch component of a fist that enters its trigger. The weapon
 * stays in place here, so another entry hands it over again.
 */
#include "actors/Weapon.h"

#include "actors/Punch.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

namespace {
const engine::TypeRegistration<Weapon> weaponRegistration("Weapon", [](auto& t) {
    t.Field("weaponType", &Weapon::weaponType);
    t.Field("loadWeapon", &Weapon::loadWeapon);
    t.Field("colliderScale", &Weapon::colliderScale);
});
}  // namespace

void Weapon::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Punch")) return;
    if (auto* punch = other.gameObject().GetComponent<Punch>()) punch->SetWeapon(this);
}
