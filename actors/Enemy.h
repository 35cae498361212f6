#pragma once
// An enemy standing in a stage. It idles, dances, is scared when the fist
// comes near, may hold a shield and have hit points with a bar, and dies
// from explosions, "Kill" objects, liquid or any fast enough impact; dead,
// it turns into a ragdoll, bleeds and reports to the stage.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "actors/MotionType.h"
#include "actors/ShieldDirection.h"
#include "platform/base/Signal.h"
#include "platform/render/Texture.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "presentation/PresentationEnums.h"

namespace engine {
class Animator;
class RigidBody2D;
class SpriteRenderer;
}  // namespace engine
class HpBar;
enum class EffectSpace;
enum class EffectAttach;

class Enemy : public engine::Component {
public:
    // Seconds after activation before collisions count.
    static constexpr float INIT_SECONDS = 1.0f;
    static constexpr int DANCE_COUNT = 4;

    // Every enemy's death, told to the stage that checks its clear.
    static inline engine::Signal<Enemy&> onDie;

    void SetHp();
    // Death by liquid: `pos` is local to the blood placement.
    void Die(glm::vec3 pos);
    // Death that throws the ragdoll along the fist's steering; `pos` is a world position.
    void Die(glm::vec3 pos, float addForce);
    void SetFacial(FacialType facialType);
    // Ignored for the motion it has, and always for a shielded enemy.
    void SetMotion(MotionType motion);
    void SetScareFacialRotate();
    void AniAngry();

    MotionType GetMotionType() const { return motionType; }
    float Hp() const { return hp; }
    const std::vector<engine::Ref<engine::RigidBody2D>>& Rigs() const { return rigs; }
    engine::SpriteRenderer* Face() const { return facialM.Get(); }
    ::HpBar* HpBar() const { return item_Hp.Get(); }

    void OnEnable() override;
    // The bar goes with the enemy: a stage left alive (next, retry, skip,
    // exit) takes its bars along.
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Stage asset values.
    engine::Ref<engine::GameObject> charObj;
    float maxHP = 0.0f;
    engine::Ref<engine::GameObject> tr_effectBlood;
    float dieCheckVelocity = 0.1f;
    bool isShield = false;
    ShieldDirection shieldDirection = ShieldDirection::None;
    engine::Ref<engine::GameObject> shieldR, shieldL;
    engine::Ref<engine::GameObject> shieldR_Collider, shieldL_Collider;
    bool isAlien = false;
    engine::Ref<engine::GameObject> scareFacial;
    std::vector<engine::Ref<engine::GameObject>> scareFacialEyes;

    bool isDie = false;
    bool init = false;
    float hp = 0.0f;

private:
    void InitSet();
    void OnStart();
    engine::Routine SetUp();
    void SetDance();
    void PlayState(const std::string& stateName);
    // Whether the collision rule leaves the enemy dead.
    bool TakeCollision(const engine::Collision2D& collision);
    void CollisionDeath(const engine::Collision2D& collision);
    // Animator off, own body and colliders out, every part under charObj live.
    void Ragdoll();
    void ShowHp();
    void ReturnHp();
    void CheckClear();
    void CreateBlood(EffectType effectType, glm::vec3 pos, EffectSpace space, EffectAttach attach);

    std::vector<engine::Ref<engine::RigidBody2D>> rigs;
    engine::Ref<engine::Animator> animator;
    // The face renderer stands in for the face material; its sprite at start is the base face.
    engine::Ref<engine::SpriteRenderer> facialM;
    engine::Asset<engine::Texture> baseFacial;
    MotionType motionType = MotionType::None;
    engine::Ref<::HpBar> item_Hp;
};
