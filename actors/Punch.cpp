/*
 * Decides what a launched fist does with each thing it touches until it is sent home. OnEnable
 * starts it as a trigger, and LaunchGrace later makes it solid unless a drill is attached.
 * Contacts arrive as triggers, as collisions or from the overlap test at the end of the grace
 * time, and can lead to a grab or to OnExplosionPunch. isCollision lets only the first impact or
 * shield hit count, while weaponType picks the effect and is passed on for the way back.
 * SetDrillPunch and SetWeapon must come after OnEnable, which finds the repeat stamp they switch
 * on.
 */
#include "actors/Punch.h"

#include "actors/Bomb.h"
#include "actors/Drill.h"
#include "actors/Person.h"
#include "actors/TerrainExplosionStamp.h"
#include "actors/TerrainRepeatStamp.h"
#include "actors/Weapon.h"
#include "platform/app/Service.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "platform/terrain/components/DestructibleSprite.h"
#include "presentation/EffectManager.h"
#include "stage/CameraShake.h"
#include "stage/GameManager.h"
#include "stage/MissileMovement.h"
#include "stage/Stage.h"
#include "stage/StageManager.h"

namespace {
const engine::TypeRegistration<Punch> punchRegistration("Punch", [](auto& t) {
    t.Field("punch", &Punch::punch);
});

// Half a turn, so the hostage's body points back at the fist: with no scaling, a point 1 above its
// origin lands at 2.9 - 1 = 1.9 ahead of the fist.
constexpr float CARRY_ANGLE = 180.0f;

// Null when there is no GameManager; callers then skip vibration and shake and take the launch as
// an ordinary one.
GameManager* Game() {
    return GameManager::IsInstance() ? GameManager::instance() : nullptr;
}

void CheckMissile() {
    if (!StageManager::IsInstance()) return;
    if (Stage* stage = StageManager::instance()->CurrentStage()) stage->CheckMissile();
}
}  // namespace

void Punch::OnEnable() {
    isInit = false;
    ShowPunch(true);
    SetTrigger(true);
    // The stamp is looked up once and starts switched off, so a bare fist leaves it idle until a
    // drill calls EnableRepeatStamp.
    if (!repeatStamp) {
        repeatStamp = gameObject().GetComponent<TerrainRepeatStamp>();
        if (repeatStamp) repeatStamp->SetEnabled(false);
    }
    isCollision = false;
    (void)StartRoutine(LaunchGrace());
}

engine::Routine Punch::LaunchGrace() {
    const GameManager* game = Game();
    // A head launch waits 0.2 s, any other 0.12 s.
    co_await engine::WaitSeconds(game && game->LaunchHead() ? GRACE_SECONDS_HEAD : GRACE_SECONDS);
    // Only a drill keeps passing through things; a bare fist hits them.
    SetTrigger(static_cast<bool>(drill));
    isInit = true;
    // A drill is left out because being inside the ground is part of its flight, not a hit.
    if (!drill) HitWhereItIs();
}

// What the fist overlaps as its grace time ends it touched as a trigger, so
// no collision will ever start with it; deep inside the ground's outline
// there is not even an edge to touch. Either is a hit where the fist is.
void Punch::HitWhereItIs() {
    engine::CircleCollider2D* circle = Circle();
    // An impact during the grace time has already disabled the circle, and then nothing is left to
    // hit.
    if (!circle || !circle->enabled()) return;
    const glm::vec2 centre(transform().position());
    for (auto* ground : scene().FindObjectsOfType<engine::DestructibleSprite>()) {
        // Only the fist's centre is tested, and the first ground that holds it ends the search,
        // since one hit ends the flight.
        if (ground->IsSolid(centre)) {
            HitSolid(&ground->gameObject());
            return;
        }
    }
    const auto* physics = engine::Service<engine::PhysicsWorld>::Get();
    if (!physics) return;
    for (engine::Collider2D* other :
         physics->OverlapCircle(centre, circle->radius, engine::PhysicsWorld::ALL_LAYERS,
                                engine::PhysicsWorld::QueryTriggers::Ignore)) {
        // The fist's own circle has just turned solid, so the query can return it; without this
        // skip the fist would hit itself.
        if (&other->gameObject() == &gameObject()) continue;
        HitSolid(&other->gameObject());
        return;
    }
}

// Sets no trigger itself: it relies on the one from OnEnable, which LaunchGrace keeps once drill
// is set.
void Punch::SetDrillPunch() {
    isDrillPunch = true;
    weaponType = WeaponType::Drill;
    EnableRepeatStamp();
    auto prefab = engine::AssetDatabase::Get().Load<engine::PrefabAsset>(DRILL_PATH);
    if (!prefab) {
        engine::log::Error("Punch SetDrillPunch : " + prefab.error().message);
    } else if (engine::GameObject* model = AttachModel(**prefab)) {
        // Inactive children are searched too, so a Drill stored switched off in the model is still
        // found.
        drill = model->GetComponentInChildren<Drill>(engine::GameObject::Inactive::Include);
    }
    ShowPunch(false);
}

void Punch::SetWeapon(Weapon* weapon) {
    if (!weapon) return;
    // Goes first so that the old drill reference is gone: a drill swapped for a glove would
    // otherwise still count as a drill when LaunchGrace ends.
    RemoveWeaponModel();
    bool trigger = false;
    switch (weapon->weaponType) {
        case WeaponType::Hand:
            weaponType = WeaponType::Hand;
            break;
        case WeaponType::Glove:
            weaponType = WeaponType::Glove;
            // colliderScale is the new radius itself, not a factor: 0.5 gives a radius of 0.5
            // whatever it was before. Zero or less keeps the old radius.
            if (weapon->colliderScale > 0.0f) {
                if (engine::CircleCollider2D* circle = Circle())
                    circle->radius = weapon->colliderScale;
            }
            break;
        case WeaponType::Drill:
            weaponType = WeaponType::Drill;
            EnableRepeatStamp();
            trigger = true;
            break;
        case WeaponType::None:
        case WeaponType::Punch:
            return;
    }
    engine::GameObject* model =
        weapon->loadWeapon ? AttachModel(*weapon->loadWeapon.asset) : nullptr;
    if (model && weaponType == WeaponType::Drill) {
        drill = model->GetComponentInChildren<Drill>(engine::GameObject::Inactive::Include);
    }
    ShowPunch(false);
    // A fist still in its grace time may still be inside the character: it
    // keeps passing through, and the grace's end gives the weapon its collider.
    SetTrigger(trigger || !isInit);
    weapon->gameObject().SetActive(false);
}

void Punch::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& hit = other.gameObject();
    // Enemies, stage walls and bombs end the flight even during the grace time, and for a drill
    // too.
    if (hit.CompareTag("Enemy") || hit.CompareTag("StageWall")) {
        OnExplosionPunch(&hit);
    } else if (hit.CompareTag("Bomb")) {
        OnExplosionPunch(&hit);
        // The flight has ended by now, so isCollision is already up if the bomb's blast reaches
        // the fist.
        if (auto* bomb = hit.GetComponent<Bomb>()) bomb->OnExplosion();
    } else if (hit.CompareTag("Ground")) {
        // Entering the ground starts the sparks and touching its outline stops them. Neither ends
        // the flight, which is what lets a drill tunnel.
        if (drill && drill->gameObject().activeInHierarchy()) drill->OnEffect(true);
    } else if (hit.CompareTag("GroundOutline")) {
        DrillEffectOff();
    } else if (hit.CompareTag("Player") || hit.CompareTag("Person")) {
        // The fist starts inside the character; they only stop it after the grace time.
        if (isInit) OnExplosionPunch(&hit);
    }
}

void Punch::OnCollisionEnter2D(const engine::Collision2D& collision) {
    HitSolid(collision.gameObject);
}

// `hit` may be null: the grab tests it first and OnExplosionPunch does not read it. A hand that
// meets anything but a hostage explodes like a bare fist.
void Punch::HitSolid(engine::GameObject* hit) {
    if (weaponType == WeaponType::Hand && hit && hit->CompareTag("Person") &&
        hit->GetComponent<Person>()) {
        GrabPerson(*hit);
        return;
    }
    OnExplosionPunch(hit);
}

// A grab is no impact: it skips OnExplosionPunch, so there is no blast or shake.
// Person::DropFromHand reverses these steps, so a change here needs its counterpart there.
void Punch::GrabPerson(engine::GameObject& personObject) {
    auto* person = personObject.GetComponent<Person>();
    GameManager::instance()->SetPerson(person);
    // From here on the hostage's own death checks turn collisions and liquid away.
    person->isCatchHand = true;
    for (engine::Collider2D* collider : personObject.GetComponents<engine::Collider2D>()) {
        // As triggers, the hostage's colliders do not push against the fist or the terrain on the
        // way home.
        collider->isTrigger = true;
    }
    if (auto* body = personObject.GetComponent<engine::RigidBody2D>()) {
        body->bodyType = engine::BodyType2D::Kinematic;
        // The knock of the catch would carry on in a kinematic body: the hand holds it still.
        body->SetVelocity(glm::vec2(0.0f));
        body->SetAngularVelocity(0.0f);
    }
    person->AniCatch();
    personObject.SetParent(&gameObject(), engine::GameObject::Keep::Local);
    personObject.transform().SetLocalPosition(CARRY_POSITION);
    personObject.transform().SetLocalAngleZ(CARRY_ANGLE);
    if (MissileMovement* movement = Movement()) movement->StartReturn(WeaponType::Hand);
}

void Punch::OnExplosionPunch(engine::GameObject* /*other*/) {
    // Two contacts in one step would otherwise give two blasts and two shakes. OnEnable lowers the
    // flag for the next flight.
    if (isCollision) return;
    isCollision = true;
    if (engine::CircleCollider2D* circle = Circle()) circle->SetEnabled(false);
    // Only the model goes; weaponType stays, because the choice of effect and StartReturn still
    // read it.
    RemoveWeaponModel();
    ShowPunch(true);

    GameManager* game = Game();
    EffectType effectType = EffectType::PunchExplosion;
    // The glove wins over a head launch. Drill and hand have no blast of their own and get the
    // head's or the plain punch's.
    if (weaponType == WeaponType::Glove) {
        effectType = EffectType::GloveExplosion;
    } else if (game && game->LaunchHead()) {
        effectType = EffectType::HeadExplosion;
    }
    Effect* effect = nullptr;
    if (EffectManager::IsInstance()) {
        // Detached: the blast stays where it happened while the fist flies home.
        effect = EffectManager::instance()->CreateEffect(&gameObject(), effectType,
                                                         transform().position(), EffectSpace::World,
                                                         EffectAttach::Detached, 0.0f);
    }
    if (game) game->Vibrate();
    if (effect) {
        // The crater comes from a stamp inside the effect, so without an effect, or without a
        // stamp in it, the ground stays whole.
        if (auto* stamp = effect->gameObject().GetComponentInChildren<TerrainExplosionStamp>())
            stamp->Explode();
    }
    StartReturn();
    End();
}

// Shares isCollision with OnExplosionPunch, so whichever comes first decides how the flight ends.
// No stamp is set off here, hence no crater.
void Punch::OnTriggerShield() {
    if (isCollision) return;
    isCollision = true;
    RemoveWeaponModel();
    if (GameManager* game = Game()) game->Vibrate();
    ShowPunch(true);
    if (EffectManager::IsInstance()) {
        (void)EffectManager::instance()->CreateEffect(&gameObject(), EffectType::ShieldExplosion,
                                                      transform().position(), EffectSpace::World,
                                                      EffectAttach::Detached, 0.0f);
    }
    StartReturn();
    End();
}

void Punch::DrillEffectOff() {
    if (drill) drill->OnEffect(false);
}

// Calls CheckMissile itself because it bypasses End, whose camera shake belongs to a hit.
void Punch::Return() {
    ShowPunch(true);
    StartReturn();
    CheckMissile();
}

// The shake is optional, the re-count is not: it is asked for even without a GameManager or a
// camera shake.
void Punch::End() {
    if (GameManager* game = Game()) {
        if (::CameraShake* shake = game->CameraShake()) shake->Shake(ShakeType::Hit);
    }
    CheckMissile();
}

// On failure loadWeapon keeps its value. It can hold one model only, so an earlier one has to be
// removed before this call, or nothing would be left to destroy it by.
engine::GameObject* Punch::AttachModel(const engine::PrefabAsset& prefab) {
    auto spawned = engine::Instantiate(scene(), prefab, &gameObject());
    if (!spawned) {
        engine::log::Error("Punch weapon \"" + prefab.path + "\" : " + spawned.error().message);
        return nullptr;
    }
    (*spawned)->transform().SetLocalPosition(glm::vec3(0.0f));
    loadWeapon = *spawned;
    return *spawned;
}

void Punch::RemoveWeaponModel() {
    // The drill lives in the model: its sparks stop and it vanishes now,
    // although the model itself is only removed at the end of the frame.
    if (drill) {
        drill->OnEffect(false);
        drill->gameObject().SetActive(false);
        drill.Reset();
    }
    if (loadWeapon) scene().Destroy(*loadWeapon);
    // With both references empty, a second call does nothing.
    loadWeapon.Reset();
}

void Punch::ShowPunch(bool show) {
    if (punch) punch->SetActive(show);
}

void Punch::SetTrigger(bool trigger) {
    if (engine::CircleCollider2D* circle = Circle()) circle->isTrigger = trigger;
}

void Punch::EnableRepeatStamp() {
    if (repeatStamp) repeatStamp->SetEnabled(true);
}

void Punch::StartReturn() {
    if (MissileMovement* movement = Movement()) movement->StartReturn(weaponType);
}

engine::CircleCollider2D* Punch::Circle() const {
    return gameObject().GetComponent<engine::CircleCollider2D>();
}

MissileMovement* Punch::Movement() const {
    return gameObject().GetComponent<MissileMovement>();
}
