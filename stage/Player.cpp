/*
 * Launches one projectile at a time from the arm or head, and turns the standing character into a
 * ragdoll when it dies. OnEnable gathers the parts and resting values that later calls rely on, so
 * it has to run first. LaunchJoystick picks a rotation and a launch branch, and both branches end
 * in SpawnProjectile, which fills missileMove; while that refers to a projectile, further launches
 * are refused. Death comes through Die or OnCollisionEnter2D, which share BecomeRagdoll, remove
 * the projectile and end in FailStage, with isDie keeping a second death out.
 */
#include "stage/Player.h"

#include <glm/gtc/quaternion.hpp>

#include "actors/BodyForceExt.h"
#include "actors/Explosion.h"
#include "actors/Punch.h"
#include "actors/RagdollParts.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "game/LayoutShow.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "presentation/EffectManager.h"
#include "presentation/ResourceManager.h"
#include "presentation/SoundManager.h"
#include "stage/GameManager.h"
#include "stage/MissileMovement.h"
#include "stage/Stage.h"
#include "stage/StageManager.h"

namespace {
const engine::TypeRegistration<Player> playerRegistration("Player", [](auto& t) {
    t.Field("rotateArm", &Player::rotateArm);
    t.Field("rotateHead", &Player::rotateHead);
    t.Field("launchPos", &Player::launchPos);
    t.Field("body", &Player::body);
    t.Field("leftWrist", &Player::leftWrist);
    t.Field("launchHead", &Player::launchHead);
    t.Field("charObj", &Player::charObj);
    t.Field("headObj", &Player::headObj);
    t.Field("headMesh", &Player::headMesh);
    t.Field("ch3D", &Player::ch3D);
    t.Field("rotateX", &Player::rotateX);
    t.Field("rotateY", &Player::rotateY);
    t.Field("rotateZ", &Player::rotateZ);
});

constexpr const char* PUNCH_HOLDER_TAG = "TrPunch";
constexpr float ARM_TO_UP_DEGREES = 90.0f;

// Searches depth first, starting with the root itself, so the first match in child order wins and
// a tag on the character's own object counts too.
engine::GameObject* FindTagged(engine::GameObject& root, std::string_view tag) {
    if (root.CompareTag(tag)) return &root;
    for (const auto& child : root.children()) {
        if (engine::GameObject* found = FindTagged(*child, tag)) return found;
    }
    return nullptr;
}

// The equipped fist's table row, or none (the defaults apply then).
const TablePunchInfo* EquippedPunch() {
    return TableManager::instance()->GetPunchInfo(UserDataManager::instance()->EquipPunchId());
}

// Takes degrees because the launch angle and the stored arm angles are in degrees, while
// glm::angleAxis wants radians. The axis must have unit length.
glm::quat AxisTurn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}
}  // namespace

void Player::OnEnable() {
    rig = gameObject().GetComponent<engine::RigidBody2D>();
    if (!headMesh && headObj) {
        engine::GameObject* face = headObj->Find("Face");
        headMesh = face ? face->GetComponent<engine::SpriteRenderer>()
                        : headObj->GetComponent<engine::SpriteRenderer>();
    }
    // The sprite shown at this moment is what FacialType::None puts back later, so it is read
    // before a launch or death can change the face.
    if (headMesh) baseFacial = headMesh->sprite;
    // Inactive children are searched as well, so an animator under a hidden part is still found.
    animator = gameObject().GetComponentInChildren<engine::Animator>(
        engine::GameObject::Inactive::Include);
    if (animator) animator->SetEnabled(false);
    if (rotateArm) {
        // glm::eulerAngles gives radians; the angles are kept in degrees for SetIdle, which turns
        // the arm back about just one of the three axes.
        const glm::vec3 euler = glm::degrees(glm::eulerAngles(rotateArm->transform().rotation()));
        armRotX = euler.x;
        armRotY = euler.y;
        armRotZ = rotateArm->transform().angleZ();
    }
    // The parts are collected before they are frozen, and the list is kept: BecomeRagdoll hands it
    // over at death and PushRagdoll throws each part in it.
    rigs = ragdoll::Collect(charObj);
    ragdoll::Freeze(rigs);
    isDrillPunch = false;
    // Until InitAfterDelay sets this, OnCollisionEnter2D and LateUpdate ignore knocks and falls.
    // Liquid is not held back by it and kills from the start.
    init = false;
    (void)StartRoutine(InitAfterDelay());
}

engine::Routine Player::InitAfterDelay() {
    co_await engine::WaitSeconds(INIT_DELAY);
    init = true;
}

bool Player::StageHasResult() {
    return StageManager::instance()->StageResult();
}

void Player::FailStage() {
    if (Stage* stage = StageManager::instance()->CurrentStage()) stage->StartStageFail(true);
}

// The first flag set wins, in the order x, y, z; with none set the result is no turn at all. With
// rotateZ and an angle of 90, the projectile's +y heading ends up pointing along -x.
glm::quat Player::LaunchRotation(float angle) const {
    if (rotateX) return AxisTurn(angle, {1.0f, 0.0f, 0.0f});
    if (rotateY) return AxisTurn(angle, {0.0f, 1.0f, 0.0f});
    if (rotateZ) return AxisTurn(angle, {0.0f, 0.0f, 1.0f});
    return {1.0f, 0.0f, 0.0f, 0.0f};
}

bool Player::LaunchJoystick(float angle) {
    const Stage* stage = StageManager::instance()->CurrentStage();
    if (StageHasResult() || missileMove || (stage && stage->IsCheckResult())) return false;
    // The face changes before the launch because LaunchHeadProjectile copies the current face onto
    // the flying head.
    SetFacial(FacialType::Launch);
    const glm::quat rotation = LaunchRotation(angle);
    if (GameManager::instance()->LaunchHead()) return LaunchHeadProjectile(rotation);
    return LaunchArmProjectile(rotation);
}

// On success missileMove is set and the trail holds its first point; each failure path returns
// false with no projectile left in the scene.
bool Player::SpawnProjectile(const engine::PrefabAsset& asset, const engine::GameObject& from,
                             const glm::quat& rotation) {
    // Under the stage, so that a stage removed mid-flight takes its projectile along.
    auto copy = engine::Instantiate(scene(), asset, gameObject().parent());
    if (!copy) {
        engine::log::Error(copy.error().message);
        return false;
    }
    engine::GameObject& projectile = **copy;
    const glm::vec3 start = from.transform().position();
    projectile.transform().SetPosition(start);
    projectile.transform().SetRotation(rotation);
    missileMove = projectile.GetComponent<MissileMovement>();
    if (!missileMove) {
        engine::log::Error(asset.path + ": the projectile has no MissileMovement");
        // A copy without the component could be neither steered nor called back, so it is removed
        // at once.
        scene().DestroyImmediate(projectile);
        return false;
    }
    missileMove->SetMaterial();
    // The depth must be set before the point is added, since AddLinePoint replaces the point's z
    // with it. A start at z = 0 puts the first trail point at z = -0.25.
    missileMove->SetPosZ(start.z - TRAIL_DEPTH_OFFSET);
    missileMove->AddLinePoint(start);
    return true;
}

bool Player::LaunchHeadProjectile(const glm::quat& rotation) {
    if (!launchHead || !rotateHead) {
        engine::log::Error("Player: head launch without a head projectile or head pivot");
        return false;
    }
    // The head is hidden only after the spawn succeeds, so a failed launch leaves it showing.
    if (!SpawnProjectile(*launchHead.asset, *rotateHead, rotation)) return false;
    layoutshow::Show(headObj, false);
    missileMove->SetFacial(FacialTexture());
    return true;
}

bool Player::LaunchArmProjectile(const glm::quat& rotation) {
    const TablePunchInfo* info = EquippedPunch();
    // A missing row and an empty name both fall back to the default, which loads
    // "Prefab/Weapon/Punch_01".
    const std::string name = info && !info->name.empty() ? info->name : DEFAULT_PUNCH;
    auto asset = engine::AssetDatabase::Get().Load<engine::PrefabAsset>("Prefab/Weapon/" + name);
    // Both are checked before the held fist is hidden or the arm turned, so a failure here leaves
    // those two as they were.
    if (!asset || !leftWrist) {
        engine::log::Error(asset ? std::string("Player: arm launch without a wrist")
                                 : asset.error().message);
        return false;
    }
    layoutshow::Show(launchPos, false);
    if (rotateArm) {
        // The arm pivot's +x is the arm, the projectile's +y its heading:
        // the arm turns a quarter further than the projectile.
        const bool turnsAboutZ = rotateZ && !rotateX && !rotateY;
        // At angle 0 the projectile points up and the arm turns 90 degrees, bringing its +x up as
        // well; at 30 the arm turns 120. About x or y the arm takes the projectile's rotation
        // unchanged. This happens before SpawnProjectile reads the wrist's position, so a wrist
        // hanging under the arm is read where the turn has put it.
        const glm::quat armRotation =
            turnsAboutZ ? rotation * AxisTurn(ARM_TO_UP_DEGREES, {0.0f, 0.0f, 1.0f}) : rotation;
        if (ch3D) {
            rotateArm->transform().SetRotation(armRotation);
        } else {
            rotateArm->transform().SetLocalRotation(armRotation);
        }
    }
    if (!SpawnProjectile(*asset.value(), *leftWrist, rotation)) return false;
    // Reached only once the projectile exists, so a launch that fails earlier does not use up the
    // drill.
    if (isDrillPunch) {
        if (auto* fist = missileMove->gameObject().GetComponent<Punch>()) fist->SetDrillPunch();
    }
    isDrillPunch = false;
    return true;
}

engine::GameObject* Player::FindPunchHolder() const {
    return FindTagged(gameObject(), PUNCH_HOLDER_TAG);
}

// The old model goes first, so when there is no holder or the prefab fails to load, the hand is
// left without a fist model.
void Player::HoldPunch(const std::string& punchName) {
    if (punch) scene().DestroyImmediate(*punch);
    trPunch = FindPunchHolder();
    if (!trPunch) return;
    auto copy = engine::Instantiate(scene(), "Prefab/Punch/" + punchName, trPunch.Get());
    if (!copy) {
        engine::log::Error(copy.error().message);
        return;
    }
    // The local transform is reset so that the model sits exactly on the holder, whatever
    // placement the prefab's root was saved with.
    engine::Transform& placed = (*copy)->transform();
    placed.SetLocalPosition(glm::vec3(0.0f));
    placed.SetLocalRotation({1.0f, 0.0f, 0.0f, 0.0f});
    placed.SetLocalScale(glm::vec3(1.0f));
    punch = *copy;
}

void Player::SetPunch() {
    const TablePunchInfo* info = EquippedPunch();
    // The held model comes from punchName under "Prefab/Punch/", while the flying one comes from
    // name under "Prefab/Weapon/"; a table row needs both to avoid the default.
    HoldPunch(info && !info->punchName.empty() ? info->punchName : DEFAULT_PUNCH);
}

// A repeated call while a drill is waiting changes nothing, so drills do not add up.
void Player::SetDrill() {
    if (isDrillPunch) return;
    HoldPunch(DRILL_PUNCH);
    isDrillPunch = true;
}

// Needs headMesh to be set; SetFacial checks that before calling.
void Player::SetFace(const engine::Asset<engine::Texture>& face) {
    // An empty face list leaves the face as it is.
    if (face) headMesh->sprite = face;
}

// None restores the face saved in OnEnable, even an empty one, whereas the other cases keep the
// current face when the resource manager has none to give. Types not listed change nothing.
void Player::SetFacial(FacialType facialType) {
    if (!headMesh) return;
    ResourceManager* faces = ResourceManager::instance();
    switch (facialType) {
        case FacialType::None:
            headMesh->sprite = baseFacial;
            break;
        case FacialType::Smile:
            SetFace(faces->GetSmile(FaceOwner::Player));
            break;
        case FacialType::Angry:
            SetFace(faces->GetAngry(FaceOwner::Player));
            break;
        case FacialType::Die:
            SetFace(faces->GetDie(FaceOwner::Player));
            break;
        case FacialType::Launch:
            SetFace(faces->GetLaunch(FaceOwner::Player));
            break;
        default:
            break;
    }
}

engine::Asset<engine::Texture> Player::FacialTexture() const {
    return headMesh ? headMesh->sprite : engine::Asset<engine::Texture>{};
}

// Tests the axis flags in the same order as LaunchRotation, so the arm is restored about the axis
// the launch turned it on.
void Player::SetIdle() {
    if (rotateArm) {
        engine::Transform& arm = rotateArm->transform();
        if (rotateX) {
            arm.SetRotation(AxisTurn(armRotX, {1.0f, 0.0f, 0.0f}));
        } else if (rotateY) {
            arm.SetRotation(AxisTurn(armRotY, {0.0f, 1.0f, 0.0f}));
        } else if (rotateZ) {
            arm.SetAngleZ(armRotZ);
        }
    }
    layoutshow::Show(launchPos, true);
    if (GameManager::instance()->LaunchHead()) layoutshow::Show(headObj, true);
}

void Player::PlayResultAnimation(const char* stateName) {
    // The animator waits, off, from the spawn until a result.
    if (!animator) return;
    // OnEnable switched the animator off, so it has to be enabled before a state can play.
    animator->SetEnabled(true);
    animator->Play(stateName);
}

void Player::AniClear() {
    PlayResultAnimation("Clear");
}

void Player::AniFail() {
    PlayResultAnimation("Fail");
}

// The projectile may already have removed itself, hence the check. Clearing the reference here
// lets LaunchJoystick accept a new launch without waiting for the destruction.
void Player::RemoveProjectile() {
    if (MissileMovement* flight = missileMove.Get()) scene().Destroy(flight->gameObject());
    missileMove.Reset();
}

void Player::ResetPunch() {
    layoutshow::Show(launchPos, true);
    RemoveProjectile();
}

void Player::BecomeRagdoll() {
    // Set first, so that contacts arriving after this are turned away by the isDie checks in both
    // callbacks and in Die.
    isDie = true;
    SoundManager::instance()->Play(SoundType::DieEnemy);
    SetFacial(FacialType::Die);
    ragdoll::TakeOver(gameObject(), animator.Get(), rig.Get(), rigs);
}

// The position is local to body, not a world point: the zero passed for liquid puts the blood at
// body's own origin.
void Player::Die(glm::vec3 position) {
    if (isDie) return;
    // The ragdoll is taken afresh: parts may have been added since set-up.
    if (charObj) rigs = ragdoll::Collect(charObj);
    BecomeRagdoll();
    RemoveProjectile();
    if (body) {
        EffectManager* effects = EffectManager::instance();
        effects->CreateEffect(body.Get(), EffectType::BloodExplosion, position, EffectSpace::Local,
                              EffectAttach::Attached, 0.0f);
        effects->CreateEffect(body.Get(), EffectType::BloodDrip, glm::vec3(0.0f),
                              EffectSpace::Local, EffectAttach::Attached, 0.0f);
        effects->CreateEffect(body.Get(), EffectType::DieWater, position, EffectSpace::Local,
                              EffectAttach::Detached, 0.0f);
    }
    FailStage();
}

void Player::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Metaball_liquid") && !StageHasResult() && !isDie) {
        Die(glm::vec3(0.0f));
    }
}

void Player::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Contacts whose otherRigidbody is not the character's own body are ignored.
    if (!init || isDie || StageHasResult() || !rig || collision.otherRigidbody != rig.Get()) return;
    const engine::GameObject* other = collision.gameObject;
    const bool deadly = other && (other->CompareTag("Missile") || other->CompareTag("Explosion"));
    // Missiles and explosions kill at any speed; anything else needs one of the two speeds above
    // 1. A character at rest struck at a relative speed of 1.5 dies, while speeds of 0.8 and 0.9,
    // or exactly 1.0, are survived.
    if (!deadly && glm::length(rig->velocity()) <= KILL_SPEED &&
        glm::length(collision.relativeVelocity) <= KILL_SPEED) {
        return;
    }
    BecomeRagdoll();
    if (body) {
        // Without a contact point the blood appears at the character's own position. Either way it
        // is a world point, unlike the local one in Die.
        const glm::vec2 contact = collision.contactCount > 0 ? collision.GetContact(0).point
                                                             : glm::vec2(transform().position());
        EffectManager* effects = EffectManager::instance();
        effects->CreateEffect(body.Get(), EffectType::BloodExplosion, glm::vec3(contact, 0.0f),
                              EffectSpace::World, EffectAttach::Attached, 0.0f);
        effects->CreateEffect(body.Get(), EffectType::BloodDrip, glm::vec3(0.0f),
                              EffectSpace::Local, EffectAttach::Attached, 0.0f);
    }
    // The push comes after BecomeRagdoll because the parts stay frozen until the ragdoll takes
    // over.
    if (other && other->CompareTag("Explosion")) PushRagdoll(collision);
    RemoveProjectile();
    FailStage();
}

// Reads collision.gameObject without a check, so the caller must have made sure that it exists.
void Player::PushRagdoll(const engine::Collision2D& collision) {
    const ExplosionValues blast = Explosion::Read(*collision.gameObject);
    const bool punchExplosion = blast.punchExplosion;
    GameManager::instance()->Vibrate();
    // A fist's blast throws the ragdoll along the fist's steering, any other away from the contact.
    const glm::vec3 from = punchExplosion || collision.contactCount == 0
                               ? glm::vec3(0.0f)
                               : glm::vec3(collision.GetContact(0).point, 0.0f);
    for (const engine::Ref<engine::RigidBody2D>& part : rigs) {
        if (part)
            BodyForceExt::AddExplosionForce2(*part, blast.addForce, from, blast.explosionRadius,
                                             blast.upliftModifier, !punchExplosion);
    }
}

void Player::LateUpdate() {
    // isDrop is never cleared here, so a fall is handled once; a speed of exactly 1 does not count
    // as one.
    if (!init || isDrop || !rig || glm::length(rig->velocity()) <= KILL_SPEED) return;
    isDrop = true;
    // The fist is told to return while missileMove still refers to it, because ResetPunch then
    // destroys the projectile and clears the reference.
    if (MissileMovement* flight = missileMove.Get()) {
        if (auto* fist = flight->gameObject().GetComponent<Punch>()) fist->Return();
    }
    ResetPunch();
}
