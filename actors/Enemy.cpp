/*
 * Runs an enemy from activation to death. Enabling it resets its looks and hit points, freezes its
 * body parts and starts a delay, after which collisions count and an unshielded enemy dances.
 * Collisions are judged by TakeCollision, while liquid and outside callers go straight to Die.
 * Each way of dying sets `isDie` first, so it happens once, then turns the body into a ragdoll and
 * ends by emitting `onDie`.
 */
#include "actors/Enemy.h"

#include <cmath>
#include <string>

#include "actors/Explosion.h"
#include "actors/FaceSprite.h"
#include "actors/HpBar.h"
#include "actors/Person.h"
#include "actors/RagdollBlast.h"
#include "actors/RagdollParts.h"
#include "game/LayoutShow.h"
#include "platform/animation/Animator.h"
#include "platform/app/Service.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "presentation/Effect.h"
#include "presentation/EffectManager.h"
#include "presentation/ResourceManager.h"
#include "presentation/SoundManager.h"
#include "stage/GameManager.h"
#include "stage/MissileMovement.h"
#include "stage/Player.h"

namespace {
const engine::TypeRegistration<Enemy> enemyRegistration("Enemy", [](auto& t) {
    t.Field("charObj", &Enemy::charObj);
    t.Field("maxHP", &Enemy::maxHP);
    t.Field("tr_effectBlood", &Enemy::tr_effectBlood);
    t.Field("dieCheckVelocity", &Enemy::dieCheckVelocity);
    t.Field("isShield", &Enemy::isShield);
    t.Field("shieldDirection", &Enemy::shieldDirection);
    t.Field("shieldR", &Enemy::shieldR);
    t.Field("shieldL", &Enemy::shieldL);
    t.Field("shieldR_Collider", &Enemy::shieldR_Collider);
    t.Field("shieldL_Collider", &Enemy::shieldL_Collider);
    t.Field("isAlien", &Enemy::isAlien);
    t.Field("scareFacial", &Enemy::scareFacial);
    t.Field("scareFacialEyes", &Enemy::scareFacialEyes);
});

// Radians to degrees with the sign turned: a fist straight above an eye gives half pi, which
// becomes -90.
constexpr float RADIANS_TO_EYE_DEGREES = -57.29578f;

}  // namespace

// InitSet hides both shields and the scared face, so it must come before OnStart, which shows the
// one shield in use.
void Enemy::OnEnable() {
    InitSet();
    OnStart();
}

void Enemy::InitSet() {
    layoutshow::Show(shieldR, false);
    layoutshow::Show(shieldL, false);
    layoutshow::Show(shieldR_Collider, false);
    layoutshow::Show(shieldL_Collider, false);
    layoutshow::Show(scareFacial, false);
}

void Enemy::OnStart() {
    facialM = facesprite::Find(gameObject());
    // Remembers the picture shown at start, which FacialType::None brings back.
    if (facialM) baseFacial = facialM->sprite;
    hp = maxHP;
    animator = gameObject().GetComponent<engine::Animator>();
    if (isShield) {
        if (shieldDirection == ShieldDirection::Left) {
            layoutshow::Show(shieldL, true);
            layoutshow::Show(shieldL_Collider, true);
            PlayState("ShieldL");
        } else if (shieldDirection == ShieldDirection::Right) {
            layoutshow::Show(shieldR, true);
            layoutshow::Show(shieldR_Collider, true);
            PlayState("ShieldR");
        }
    } else {
        // Leaving None is what lets SetMotion work later; the shield branch leaves `motionType`
        // alone for that reason.
        motionType = MotionType::Idle;
        PlayState("Idle");
    }
    // The parts are tagged and frozen while the animator drives the figure; Ragdoll brings them to
    // life at death.
    rigs = ragdoll::Collect(charObj);
    for (const auto& part : rigs) part->gameObject().SetTag("Ragdoll");
    ragdoll::Freeze(rigs);
    (void)StartRoutine(SetUp());
}

engine::Routine Enemy::SetUp() {
    co_await engine::WaitSeconds(INIT_SECONDS);
    init = true;
    // Goes to SetDance directly, so the dance starts whatever motion was set during the delay, and
    // the face is left as it is.
    if (!isShield) SetDance();
}

void Enemy::SetDance() {
    motionType = MotionType::Dance;
    // The number completes the state's name, 3 giving "Dance3", so the animator needs states named
    // this way.
    PlayState("Dance" + std::to_string(scene().random().Range(1, DANCE_COUNT + 1)));
}

void Enemy::SetMotion(MotionType motion) {
    // A shielded enemy stays at None for good: it keeps its shield pose.
    if (motion == motionType || motionType == MotionType::None) return;
    motionType = motion;
    switch (motion) {
        case MotionType::Dance:
            SetFacial(FacialType::Smile);
            SetDance();
            break;
        case MotionType::Scare:
            SetFacial(FacialType::Scare);
            PlayState("Scare");
            break;
        case MotionType::Idle:
            SetFacial(FacialType::Smile);
            PlayState("Idle");
            break;
        case MotionType::None:
            break;
    }
}

void Enemy::SetScareFacialRotate() {
    // Eyes follow the fist only while the scared motion lasts; in other motions they keep their
    // last angle.
    if (isDie || motionType != MotionType::Scare || scareFacialEyes.empty()) return;
    if (!GameManager::IsInstance()) return;
    const Player* player = GameManager::instance()->Player();
    const MissileMovement* fist = player ? player->MissileMove() : nullptr;
    if (!fist) return;
    const glm::vec3 target = fist->transform().position();
    for (const auto& eye : scareFacialEyes) {
        if (!eye) continue;
        const glm::vec3 from = eye->transform().position();
        // Each eye gets its own angle from its own world position, so two eyes do not turn exactly
        // alike when the fist is close.
        const float angle = std::atan2(target.y - from.y, target.x - from.x);
        eye->transform().SetLocalAngleZ(angle * RADIANS_TO_EYE_DEGREES);
    }
}

void Enemy::SetFacial(FacialType facialType) {
    // Without a face sprite nothing changes, not even the scared overlay.
    if (!facialM) return;
    // Hidden for every expression first; only Scare shows it again, so no other case has to clear
    // it.
    layoutshow::Show(scareFacial, false);
    ResourceManager* faces = ResourceManager::IsInstance() ? ResourceManager::instance() : nullptr;
    // Starts empty and stays so when there is no ResourceManager or the case has no picture, such
    // as Angry for an alien; the sprite is then left alone.
    engine::Asset<engine::Texture> face;
    switch (facialType) {
        case FacialType::None:
            face = baseFacial;
            break;
        case FacialType::Smile:
            if (faces) face = isAlien ? faces->GetSmileAlien() : faces->GetSmile(FaceOwner::Enemy);
            break;
        case FacialType::Angry:
            if (faces && !isAlien) face = faces->GetAngry(FaceOwner::Enemy);
            break;
        case FacialType::Die:
            if (faces) face = isAlien ? faces->GetDieAlien() : faces->GetDie(FaceOwner::Enemy);
            break;
        case FacialType::Launch:
            if (faces && !isAlien) face = faces->GetLaunch(FaceOwner::Enemy);
            break;
        case FacialType::Scare:
            layoutshow::Show(scareFacial, true);
            if (faces) face = isAlien ? faces->GetScareAlien() : faces->GetScare();
            break;
        case FacialType::CryPrincess:
        case FacialType::SmilePrincess:
            break;
    }
    // A face list the scene leaves empty keeps the face that shows.
    if (face) facialM->sprite = face;
}

void Enemy::AniAngry() {
    PlayState("Angry");
    SetFacial(FacialType::Angry);
}

void Enemy::SetHp() {
    // An enemy without hit points gets no bar, and the check keeps ShowHp from dividing by zero.
    if (maxHP > 0.0f) ShowHp();
}

void Enemy::ShowHp() {
    // The bar needs the UI root; a stage shown without one keeps counting hit points.
    if (HpBarHost* bars = engine::Service<HpBarHost>::Get())
        item_Hp = bars->ShowHP(&gameObject(), hp / maxHP);
}

void Enemy::OnTriggerEnter2D(engine::Collider2D& other) {
    // `init` is not asked here, so liquid kills even during the opening delay.
    if (other.gameObject().CompareTag("Metaball_liquid") && !isDie) Die(glm::vec3(0.0f));
}

void Enemy::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!init || isDie || !collision.gameObject) return;
    // A survivor leaves here with `isDie` still false, so later collisions are judged again.
    if (!TakeCollision(collision)) return;
    isDie = true;
    CollisionDeath(collision);
}

// Tags are tested before speed, so a tagged object follows its own rule however fast it is. The
// fist itself never kills here; an explosion takes hit points, "Kill" is fatal at once, and
// anything untagged by these rules is judged by speed.
bool Enemy::TakeCollision(const engine::Collision2D& collision) {
    const engine::GameObject& other = *collision.gameObject;
    if (other.CompareTag("Missile")) return false;
    if (other.CompareTag("Explosion")) {
        const auto* explosion = other.GetComponent<Explosion>();
        if (explosion && maxHP > 0.0f) {
            hp -= explosion->Damage();
            ShowHp();
        }
        // With 100 hit points and a damage of 60, the first blast leaves 40 and the second -20,
        // which is death. An enemy with `maxHP` 0 starts at 0, so its first explosion kills it.
        return hp <= 0.0f;
    }
    if (other.CompareTag("Kill")) return true;
    // Neither a hostage on the hand nor a free one harms an enemy.
    if (other.CompareTag("Person")) return false;
    const engine::RigidBody2D* own = collision.otherRigidbody;
    const float ownSpeed = own ? glm::length(own->velocity()) : 0.0f;
    // Strictly above the limit: an impact at exactly `dieCheckVelocity` is survived.
    return ownSpeed > dieCheckVelocity ||
           glm::length(collision.relativeVelocity) > dieCheckVelocity;
}

// Expects `isDie` to be set by the caller, as it does not check or set it.
void Enemy::CollisionDeath(const engine::Collision2D& collision) {
    SetFacial(FacialType::Die);
    if (SoundManager::IsInstance()) (void)SoundManager::instance()->Play(SoundType::DieEnemy);
    // Drops the shield and the scared overlay before the body goes limp.
    InitSet();
    Ragdoll();
    // Comes after Ragdoll, which refills `rigs` and makes the parts live for the wounds to act on.
    ragdollblast::CollisionWounds(collision, tr_effectBlood.Get(), rigs);
    ReturnHp();
    CheckClear();
}

void Enemy::Die(glm::vec3 pos) {
    // Several drops of liquid can touch in quick succession; only the first one counts.
    if (isDie) return;
    isDie = true;
    if (SoundManager::IsInstance()) (void)SoundManager::instance()->Play(SoundType::DieEnemy);
    SetFacial(FacialType::Die);
    Ragdoll();
    // The burst and the water are placed at `pos` in local space, the drip at the local origin.
    // Only the water is detached from the blood placement.
    CreateBlood(EffectType::BloodExplosion, pos, EffectSpace::Local, EffectAttach::Attached);
    CreateBlood(EffectType::BloodDrip, glm::vec3(0.0f), EffectSpace::Local, EffectAttach::Attached);
    CreateBlood(EffectType::DieWater, pos, EffectSpace::Local, EffectAttach::Detached);
    ReturnHp();
    CheckClear();
}

void Enemy::Die(glm::vec3 pos, float addForce) {
    if (isDie) return;
    isDie = true;
    SetFacial(FacialType::Die);
    if (SoundManager::IsInstance()) (void)SoundManager::instance()->Play(SoundType::DieEnemy);
    Ragdoll();
    // Here `pos` is a world position, hence World space, unlike the liquid death; the drip still
    // sits at the local origin.
    CreateBlood(EffectType::BloodExplosion, pos, EffectSpace::World, EffectAttach::Attached);
    CreateBlood(EffectType::BloodDrip, glm::vec3(0.0f), EffectSpace::Local, EffectAttach::Attached);
    // The throw needs the live parts, so it follows Ragdoll.
    ragdollblast::ThrowAlongSteering(rigs, addForce, pos);
    CheckClear();
}

void Enemy::OnDestroy() {
    ReturnHp();
}

void Enemy::Ragdoll() {
    // Collected afresh at death, replacing the list taken at start, so the takeover works on the
    // parts that are there now.
    rigs = ragdoll::Collect(charObj);
    ragdoll::TakeOver(gameObject(), animator.Get(),
                      gameObject().GetComponent<engine::RigidBody2D>(), rigs);
}

void Enemy::ReturnHp() {
    // An empty reference means no bar is held, which makes a second call harmless: death gives the
    // bar back, and OnDestroy calls this again.
    if (!item_Hp) return;
    if (HpBarHost* bars = engine::Service<HpBarHost>::Get())
        bars->ReturnHP(gameObject().GetInstanceID(), item_Hp.Get());
    // Dropped even when the host is already gone, so the bar is not handed back later.
    item_Hp.Reset();
}

void Enemy::CheckClear() {
    // The signal is shared by all enemies, so the listener learns which one died from the
    // argument. It comes last, when the death has been fully carried out.
    onDie.Emit(*this);
}

void Enemy::CreateBlood(EffectType effectType, glm::vec3 pos, EffectSpace space,
                        EffectAttach attach) {
    if (!EffectManager::IsInstance()) return;
    (void)EffectManager::instance()->CreateEffect(tr_effectBlood.Get(), effectType, pos, space,
                                                  attach, 0.0f);
}

void Enemy::PlayState(const std::string& stateName) {
    // An enemy without an animator still fights and dies; it just plays no states.
    if (animator) animator->Play(stateName);
}
