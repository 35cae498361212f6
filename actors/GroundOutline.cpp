/*
 * Stops a drill's sparks when its fist enters this trigger; objects without the "Punch" tag and
 * fists with other weapons pass without effect.
 */
#include "actors/GroundOutline.h"

#include "actors/Punch.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"

namespace {
const engine::TypeRegistration<GroundOutline> groundOutlineRegistration("GroundOutline");
}  // namespace

void GroundOutline::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Punch")) return;
    // The tag alone does not promise a Punch component, so the pointer is checked too.
    auto* punch = other.gameObject().GetComponent<Punch>();
    if (punch && punch->GetWeaponType() == WeaponType::Drill) punch->DrillEffectOff();
}
