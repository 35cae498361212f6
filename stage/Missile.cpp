/*
 * Blows the missile up on its first solid hit, or removes it when its move clip ends without one.
 * Enabling starts a short spell as a trigger, after which a collision can reach it. A hit sets
 * isCollision, which shuts out further hits and the clip's end event alike.
 */
#include "stage/Missile.h"

#include "actors/TerrainExplosionStamp.h"
#include "actors/WeaponType.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "presentation/EffectManager.h"
#include "stage/CameraShake.h"
#include "stage/GameManager.h"
#include "stage/MissileMovement.h"
#include "stage/Stage.h"
#include "stage/StageManager.h"

namespace {
const engine::TypeRegistration<Missile> missileRegistration("Missile", [](auto& t) {
    t.Field("group", &Missile::group);
});
}  // namespace

void Missile::OnEnable() {
    isCollision = false;
    // It appears inside the launcher: it passes through everything at first.
    SetTrigger(true);
    (void)StartRoutine(BecomeSolid());
}

engine::Routine Missile::BecomeSolid() {
    co_await engine::WaitSeconds(SOLID_DELAY);
    SetTrigger(false);
}

void Missile::SetTrigger(bool trigger) {
    for (engine::Collider2D* collider : gameObject().GetComponents<engine::Collider2D>()) {
        collider->isTrigger = trigger;
    }
}

void Missile::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
    if (isCollision) return;
    isCollision = true;
    Effect* effect = EffectManager::instance()->CreateEffect(
        &gameObject(), EffectType::MissileExplosion, transform().position(), EffectSpace::World,
        EffectAttach::Detached, 0.0f);
    // The crater is optional: it is cut only when the effect was created and carries a stamp.
    if (effect) {
        if (auto* stamp = effect->gameObject().GetComponent<TerrainExplosionStamp>())
            stamp->Explode();
    }
    RemoveGroup();
    if (auto* flight = gameObject().GetComponent<MissileMovement>()) {
        // The missile is not destroyed here; its movement flies it back along its path and
        // destroys it on arrival.
        flight->StartReturn(WeaponType::None);
    }
    End();
}

void Missile::End() {
    // The shake is skipped when the main camera has no shake component.
    if (::CameraShake* shake = GameManager::instance()->CameraShake()) shake->Shake(ShakeType::Hit);
    RemoveGroup();
    if (Stage* stage = StageManager::instance()->CurrentStage()) stage->CheckMissile();
}

void Missile::MoveComplete() {
    // After a hit the missile is on its way back, so the clip's end must not destroy it halfway.
    if (isCollision) return;
    engine::log::Info("Missile MoveComplete !!! ");
    RemoveGroup();
    scene().Destroy(gameObject());
}

void Missile::OnAnimationEvent(const std::string& function, int /*value*/) {
    if (function == "MoveComplete") MoveComplete();
}

void Missile::RemoveGroup() {
    if (group) scene().Destroy(*group);
}
