/*
 * Takes a hostage from its call for help to a rescue or a death. OnEnable looks up the face,
 * animator and ragdoll parts, shows the help pose and bubble, and starts the timer that raises
 * init, before which collisions are ignored. Death comes from liquid or fire triggers, from
 * collisions or from a direct call to Die; each way raises isDie first, turns the figure into a
 * ragdoll, bleeds and emits onDie last. isCatchHand, raised by the fist on a grab, blocks all of
 * these, and DropFromHand lowers it again.
 */
#include "actors/Person.h"

#include <algorithm>
#include <utility>

#include "actors/FaceSprite.h"
#include "actors/Fire.h"
#include "actors/Punch.h"
#include "actors/RagdollBlast.h"
#include "game/LayoutShow.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Field.h"
#include "presentation/Effect.h"
#include "presentation/EffectManager.h"
#include "presentation/LocalizeUIText.h"
#include "presentation/ResourceManager.h"
#include "presentation/SoundManager.h"
#include "stage/GameManager.h"
#include "stage/Stage.h"
#include "stage/StageManager.h"

namespace {
// isRescue and isCatchHand are registered as well, so an asset can set them from the start; isDie
// and init are not, and begin false.
const engine::TypeRegistration<Person> personRegistration("Person", [](auto& t) {
    t.Field("charObj", &Person::charObj);
    t.Field("tr_effectBlood", &Person::tr_effectBlood);
    t.Field("dieCheckVelocity", &Person::dieCheckVelocity);
    t.Field("helpText", &Person::helpText);
    t.Field("isPrincess", &Person::isPrincess);
    t.Field("isRescue", &Person::isRescue);
    t.Field("isCatchHand", &Person::isCatchHand);
});

// Hostages wear the ordinary faces, the ones enemies wear too; a scared
// hostage keeps the face it has.
ResourceManager::Face SharedFace(ResourceManager& faces, FacialType facialType) {
    using Ask = ResourceManager::Face (ResourceManager::*)(FaceOwner);
    // Pairs each ordinary face with its ResourceManager getter, a member function called through a
    // pointer in the loop. A type found neither here nor in the two princess checks gives an empty
    // face.
    constexpr std::pair<FacialType, Ask> ORDINARY[] = {
        {FacialType::Smile, &ResourceManager::GetSmile},
        {FacialType::Angry, &ResourceManager::GetAngry},
        {FacialType::Die, &ResourceManager::GetDie},
        {FacialType::Launch, &ResourceManager::GetLaunch}};
    for (const auto& [type, ask] : ORDINARY) {
        if (type == facialType) return (faces.*ask)(FaceOwner::Enemy);
    }
    if (facialType == FacialType::CryPrincess) return faces.GetCryPrincess();
    if (facialType == FacialType::SmilePrincess) return faces.GetSmilePrincess();
    return {};
}

// Without a StageManager the stage counts as undecided, so liquid and fire can still kill.
bool StageHasResult() {
    return StageManager::IsInstance() && StageManager::instance()->StageResult();
}
}  // namespace

void Person::OnEnable() {
    OnStart();
}

void Person::OnStart() {
    skinnedMesh = facesprite::Find(gameObject());
    animator = gameObject().GetComponent<engine::Animator>();
    // Saved before the princess gets her crying face below, so that FacialType::None brings back
    // the figure's own picture.
    if (skinnedMesh) baseFacial = skinnedMesh->sprite;
    if (isPrincess) {
        PlayState("Help2");
        SetFacial(FacialType::CryPrincess);
    } else {
        PlayState("Help");
    }
    layoutshow::Show(helpText, true);
    rigs = ragdoll::Collect(charObj);
    ragdoll::Freeze(rigs);
    (void)StartRoutine(SetUp());
}

// init holds back only OnCollisionEnter2D: liquid, fire and direct calls to Die can kill within
// this first second.
engine::Routine Person::SetUp() {
    co_await engine::WaitSeconds(INIT_SECONDS);
    init = true;
}

void Person::Rescue() {
    // Raised before the signal, so a listener that reads isRescue already finds it true.
    isRescue = true;
    onRescued.Emit(*this);
}

void Person::AniCatch() {
    HideHelpText();
}

void Person::AniCatchEnd() {
    PlayState("Idle");
}

void Person::AniClear() {
    HideHelpText();
    if (isPrincess) {
        PlayState("Hug");
        SetFacial(FacialType::SmilePrincess);
    } else {
        PlayState("Clear");
        SetFacial(FacialType::Smile);
    }
}

void Person::SetFacial(FacialType facialType) {
    if (!skinnedMesh) return;
    engine::Asset<engine::Texture> face;
    if (facialType == FacialType::None) {
        // The saved picture needs no ResourceManager; the other types do, and without one the face
        // stays as it is.
        face = baseFacial;
    } else if (ResourceManager::IsInstance()) {
        face = SharedFace(*ResourceManager::instance(), facialType);
    }
    // A face list the scene leaves empty keeps the face that shows.
    if (face) skinnedMesh->sprite = face;
}

void Person::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Metaball_liquid")) {
        if (isCatchHand || StageHasResult() || isDie) return;
        Die(glm::vec3(0.0f));
    } else if (object.CompareTag("Fire")) {
        const Fire* fire = object.GetComponent<Fire>();
        // Unlike the liquid branch, this one does not stop at isCatchHand, because fire must still
        // reach a princess on the hand. Any other held hostage gets as far as Die, which turns it
        // away.
        if ((fire && fire->isFireOff) || StageHasResult() || isDie) return;
        // DropFromHand lowers isCatchHand; without that, Die would return at its first check and
        // the princess would survive the fire.
        if (isPrincess && GameManager::IsInstance() && GameManager::instance()->PersonHeld())
            DropFromHand();
        Die(glm::vec3(0.0f));
    }
}

// Undoes Punch::GrabPerson: nobody is held, the stage replaces the fist as parent, the colliders
// are solid and the body is dynamic again. GameManager is used unchecked, so the caller must have
// found one first.
void Person::DropFromHand() {
    GameManager::instance()->SetPerson(nullptr);
    Stage* stage = StageManager::IsInstance() ? StageManager::instance()->CurrentStage() : nullptr;
    gameObject().SetParent(stage ? stage->gameObjectPtr() : nullptr);
    for (engine::Collider2D* collider : gameObject().GetComponents<engine::Collider2D>())
        collider->isTrigger = false;
    if (auto* body = gameObject().GetComponent<engine::RigidBody2D>())
        body->bodyType = engine::BodyType2D::Dynamic;
    isCatchHand = false;
}

void Person::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // The object test guards TakeCollision and CollisionDeath, which both dereference it.
    if (!init || isCatchHand || isDie || !collision.gameObject) return;
    if (!TakeCollision(collision)) return;
    // Raised before the effects and the signal, so whatever they set off finds the hostage already
    // dead and cannot kill it twice.
    isDie = true;
    CollisionDeath(collision);
}

bool Person::TakeCollision(const engine::Collision2D& collision) const {
    const engine::GameObject& other = *collision.gameObject;
    // The tag tests come before the speed test: a missile does not kill here however fast it is,
    // and an explosion kills even at rest.
    if (other.CompareTag("Missile")) return false;
    // The grabbing hand's touch is its grab, whichever of the two hears the contact first.
    if (other.CompareTag("Punch")) {
        const auto* fist = other.GetComponent<Punch>();
        if (fist && fist->GetWeaponType() == WeaponType::Hand) return false;
    }
    // Hostages have no hit points: any explosion or kill object will do.
    if (other.CompareTag("Explosion") || other.CompareTag("Kill")) return true;
    // Either speed is enough. With dieCheckVelocity at 0.1, a resting hostage (0) hit at a
    // relative 0.3 dies, while 0.05 for both leaves it alive, as does a speed exactly at the
    // limit.
    const engine::RigidBody2D* own = collision.otherRigidbody;
    const float ownSpeed = own ? glm::length(own->velocity()) : 0.0f;
    return ownSpeed > dieCheckVelocity ||
           glm::length(collision.relativeVelocity) > dieCheckVelocity;
}

void Person::CollisionDeath(const engine::Collision2D& collision) {
    HideHelpText();
    SetFacial(FacialType::Die);
    PlayDieSound();
    engine::log::Info("Person Die : {}", collision.gameObject->tag());
    // Comes before the wounds because it refills rigs and makes the parts live, and an explosion
    // then throws those same parts.
    Ragdoll();
    ragdollblast::CollisionWounds(collision, tr_effectBlood.Get(), rigs);
    onDie.Emit(*this);
}

void Person::Die(glm::vec3 pos) {
    if (isCatchHand || isDie) return;
    isDie = true;
    HideHelpText();
    PlayDieSound();
    SetFacial(FacialType::Die);
    Ragdoll();
    // The triggers pass a zero position, which puts the burst and the splash at the origin of the
    // blood placement.
    CreateBlood(EffectType::BloodExplosion, pos, EffectSpace::Local, EffectAttach::Attached);
    CreateBlood(EffectType::BloodDrip, glm::vec3(0.0f), EffectSpace::Local, EffectAttach::Attached);
    CreateBlood(EffectType::DieWater, pos, EffectSpace::Local, EffectAttach::Detached);
    onDie.Emit(*this);
}

void Person::Die(glm::vec3 pos, float addForce) {
    if (isCatchHand || isDie) return;
    isDie = true;
    HideHelpText();
    SetFacial(FacialType::Die);
    PlayDieSound();
    Ragdoll();
    CreateBlood(EffectType::BloodExplosion, pos, EffectSpace::World, EffectAttach::Attached);
    CreateBlood(EffectType::BloodDrip, glm::vec3(0.0f), EffectSpace::Local, EffectAttach::Attached);
    // The throw starts from the same world point as the blood burst and needs the parts Ragdoll
    // has just made live.
    ragdollblast::ThrowAlongSteering(rigs, addForce, pos);
    onDie.Emit(*this);
}

void Person::HideHelpText() {
    if (!helpText) return;
    if (auto* text = helpText->GetComponent<LocalizeUIText>()) text->ActiveOff();
    helpText->SetActive(false);
}

void Person::Ragdoll() {
    // Fills rigs afresh for the takeover and leaves it filled for the throw that may follow.
    rigs = ragdoll::Collect(charObj);
    ragdoll::TakeOver(gameObject(), animator.Get(),
                      gameObject().GetComponent<engine::RigidBody2D>(), rigs);
}

void Person::CreateBlood(EffectType effectType, glm::vec3 pos, EffectSpace space,
                         EffectAttach attach) {
    // Blood is only for show: without an EffectManager the death goes on and onDie is still
    // emitted.
    if (!EffectManager::IsInstance()) return;
    (void)EffectManager::instance()->CreateEffect(tr_effectBlood.Get(), effectType, pos, space,
                                                  attach, 0.0f);
}

void Person::PlayDieSound() {
    if (SoundManager::IsInstance()) (void)SoundManager::instance()->Play(SoundType::DieEnemy);
}

// A hostage figure without the state keeps its pose instead of logging a
// missing state each time.
void Person::PlayState(std::string_view stateName) {
    if (!animator) return;
    const bool has = std::any_of(
        animator->states.begin(), animator->states.end(),
        [stateName](const engine::AnimatorState& state) { return state.name == stateName; });
    if (has) animator->Play(std::string(stateName));
}
