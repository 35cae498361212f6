/*
 * Counts enters against exits, so with two occupants the sprite stays lit until both have left.
 * Awake must read the sprite's colour before the first tint, since Show puts that colour back at
 * zero.
 */
#include "demo/TriggerTint.h"

#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {
const TypeRegistration<TriggerTint> triggerTintRegistration("TriggerTint", [](auto& t) {
    t.Field("target", &TriggerTint::target);
    t.Field("occupiedColor", &TriggerTint::occupiedColor);
});
}  // namespace

void TriggerTint::Awake() {
    if (target) m_emptyColor = target->color;
}

void TriggerTint::OnTriggerEnter2D(Collider2D& /*other*/) {
    ++m_occupants;
    Show();
}

void TriggerTint::OnTriggerExit2D(Collider2D& /*other*/) {
    if (m_occupants > 0) --m_occupants;
    Show();
}

void TriggerTint::Show() {
    if (target) target->color = m_occupants > 0 ? occupiedColor : m_emptyColor;
}

}  // namespace engine
