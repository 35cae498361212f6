/*
 * Runs one showing of an effect: Play places and activates the object, then a routine waits out
 * the entry's duration and gives the effect back to the manager. Separately, OnEnable opens the
 * collider's short live window.
 */
#include "presentation/Effect.h"

#include "platform/scene/Field.h"
#include "presentation/EffectManager.h"

namespace {
const engine::TypeRegistration<Effect> effectRegistration("Effect", [](auto& t) {
    t.Field("m_effectScale", &Effect::m_effectScale);
    t.Field("m_colliderOffTime", &Effect::m_colliderOffTime);
});
}  // namespace

void Effect::Play(const EffectData& effectData, engine::GameObject& parent, glm::vec3 pos,
                  EffectSpace space, EffectAttach attach) {
    // Kept as a copy, because the release needs the type after Play has returned.
    m_effectData = effectData;
    engine::GameObject& self = gameObject();
    self.SetParent(&parent, engine::GameObject::Keep::World);
    if (space == EffectSpace::Local) {
        transform().SetLocalPosition(pos);
    } else {
        transform().SetPosition(pos);
    }
    transform().SetLocalScale(m_effectScale);
    // Detaching comes last, so the position and scale set under the parent carry over into the
    // world.
    if (attach == EffectAttach::Detached) self.SetParent(nullptr, engine::GameObject::Keep::World);
    self.SetActive(true);
    (void)StartRoutine(ReleaseAfter(m_effectData.duration));
}

void Effect::OnEnable() {
    collider = gameObject().GetComponent<engine::Collider2D>();
    // With a time of 0 the collider keeps the state it already has.
    if (collider && m_colliderOffTime > 0.0f) (void)StartRoutine(ColliderWindow(m_colliderOffTime));
}

engine::Routine Effect::ReleaseAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (EffectManager* manager = EffectManager::instance()) manager->ReleaseEffect(*this);
}

engine::Routine Effect::ColliderWindow(float seconds) {
    collider->SetEnabled(true);
    co_await engine::WaitSeconds(seconds);
    // The collider may have been destroyed during the wait.
    if (collider) collider->SetEnabled(false);
}
