/*
 * Turns contacts, code calls and terrain cuts into actions on a switch's targets. Trigger entries,
 * solid collisions and SwitchOn share the `isOn` latch: the first to arrive sets it, acts by type
 * and spawns the effects, and later ones return early until it is cleared. Ani switches play clips
 * and may start a routine that clears the latch; the other types go through ActOnTargets or, for
 * motors, SwitchOn itself. Cuts take a separate path that ignores the latch: OnFixtureGroup acts
 * at once or leaves a flag for LateUpdate.
 */
#include "actors/Switch.h"

#include <set>
#include <string>

#include "actors/Bomb.h"
#include "actors/SwitchTargetAnim.h"
#include "platform/animation/Animation.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/transition/TweenSet.h"
#include "stage/Stage.h"
#include "stage/StageManager.h"

namespace {
const engine::TypeRegistration<Switch> switchRegistration("Switch", [](auto& t) {
    t.Field("m_switchType", &Switch::m_switchType);
    t.Field("m_targets", &Switch::m_targets);
    t.Field("m_switchEffects", &Switch::m_switchEffects);
    t.Field("switchOffWaitTime", &Switch::switchOffWaitTime);
    t.Field("isAniReverse", &Switch::isAniReverse);
    t.Field("aniReverseWaitTime", &Switch::aniReverseWaitTime);
    t.Field("switchOff", &Switch::switchOff);
    t.Field("isUseSwitchOn", &Switch::isUseSwitchOn);
    t.Field("fixtureGroups", &Switch::fixtureGroups);
});

bool SwitchTaggedAny(const engine::GameObject& object, std::initializer_list<const char*> tags) {
    for (const char* tag : tags) {
        if (object.CompareTag(tag)) return true;
    }
    return false;
}

// The default clip from its start (forward) or its end (backward), faded in.
void SwitchPlayClip(engine::Animation& animation, bool forward) {
    // Only the first clip counts; if it is missing, the animation keeps its speed too.
    if (animation.clips.empty() || !animation.clips.front()) return;
    animation.SetSpeed(forward ? 1.0f : -1.0f);
    (void)animation.CrossFade(animation.clips.front()->name, Switch::CROSS_FADE_SECONDS);
}

void SwitchDisableHinge(engine::GameObject& target) {
    if (auto* hinge = target.GetComponent<engine::HingeJoint2D>()) hinge->SetEnabled(false);
}

// Every transition authored on the target, each name once.
void SwitchStartTweens(engine::GameObject& target) {
    for (engine::TweenSet* tweens : target.GetComponents<engine::TweenSet>()) {
        // One set for each TweenSet: specs named open, open, glow lead to two Play calls, while a
        // second TweenSet on the target may play open again.
        std::set<std::string> started;
        for (const engine::TweenSpec& spec : tweens->transitions) {
            if (started.insert(spec.name).second) (void)tweens->Play(spec.name);
        }
    }
}
}  // namespace

void Switch::OnEnable() {
    // Emptied first so that enabling again does not add a second connection for each group. The
    // handlers capture a bare `this`, which is why OnDisable lets go of them.
    m_fixtureConnections.clear();
    for (const auto& group : fixtureGroups) {
        if (group)
            m_fixtureConnections.push_back(group->onCut.Connect([this] { OnFixtureGroup(); }));
    }
}

void Switch::OnDisable() {
    m_fixtureConnections.clear();
}

void Switch::OnTriggerEnter2D(engine::Collider2D& other) {
    // `isUseSwitchOn` closes both contact handlers and leaves SwitchOn as the way to turn the
    // switch on.
    if (isUseSwitchOn || isOn) return;
    if (!SwitchTaggedAny(other.gameObject(), {"Missile", "Punch", "Enemy", "Ragdoll"})) return;
    // Latched before anything acts, so a contact raised by the action itself finds the switch
    // already on.
    isOn = true;
    PlayOwnClip(!isAniReverse);
    if (m_switchType == ::SwitchType::Ani) {
        // Two switches that name each other here work as a pair: hitting one re-arms the other.
        if (switchOff) switchOff->isOn = false;
        PlayTargets(!isAniReverse, true);
        // A reverse by trigger stays on until its pair re-arms it.
        if (!isAniReverse) (void)StartRoutine(SwitchOffRoutine());
    } else {
        ActOnTargets(true);
    }
    SpawnEffects();
}

// Solid contacts count explosions but not enemies or ragdolls, unlike the trigger's list. Clips
// play forward here even with `isAniReverse`, which only picks the routine that follows.
void Switch::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (isOn || isUseSwitchOn || !collision.gameObject) return;
    if (!SwitchTaggedAny(*collision.gameObject, {"Missile", "Punch", "Explosion"})) return;
    isOn = true;
    PlayOwnClip(true);
    if (m_switchType == ::SwitchType::Ani) {
        PlayTargets(true, false);
        (void)StartRoutine(isAniReverse ? SwitchReverseRoutine() : SwitchOffRoutine());
    } else {
        ActOnTargets(true);
    }
    SpawnEffects();
}

// Unlike the contact handlers, this plays the switch's own clip for the Ani type alone, and it
// does not look at `isAniReverse`.
void Switch::SwitchOn() {
    if (isOn) return;
    isOn = true;
    if (m_switchType == ::SwitchType::Ani) {
        PlayOwnClip(true);
        PlayTargets(true, false);
        (void)StartRoutine(SwitchOffRoutine());
    } else if (m_switchType == ::SwitchType::HingeUseMotor) {
        for (const auto& target : m_targets) {
            if (!target) continue;
            if (auto* hinge = target->GetComponent<engine::HingeJoint2D>()) hinge->useMotor = true;
        }
    } else {
        ActOnTargets(false);
    }
    SpawnEffects();
}

void Switch::ActOnTargets(bool contact) {
    // Copied: removing a target or setting off a bomb may change the scene.
    const std::vector<engine::Ref<engine::GameObject>> targets = m_targets;
    // Each ref is tested when its turn comes, because acting on an earlier target may have removed
    // a later one.
    for (const auto& target : targets) {
        if (target) ActOn(*target, contact);
    }
}

void Switch::ActOn(engine::GameObject& target, bool contact) {
    switch (m_switchType) {
        case ::SwitchType::Move:
            SwitchStartTweens(target);
            break;
        case ::SwitchType::Destory:
            scene().Destroy(target);
            break;
        case ::SwitchType::Bomb:
            if (auto* bomb = target.GetComponent<Bomb>()) bomb->OnExplosion();
            break;
        case ::SwitchType::JointDisconnect:
            SwitchDisableHinge(target);
            break;
        case ::SwitchType::RigBodyTypeDynamic:
        case ::SwitchType::RigBodyTypeKinematic:
            if (!contact) break;
            if (auto* body = target.GetComponent<engine::RigidBody2D>()) {
                body->bodyType = m_switchType == ::SwitchType::RigBodyTypeDynamic
                                     ? engine::BodyType2D::Dynamic
                                     : engine::BodyType2D::Kinematic;
            }
            break;
        // HingeUseMotor does its work in SwitchOn, and JointDisconnectSplit and HingeDisconnect
        // wait for OnFixtureGroup. A contact still latches such a switch and spawns its effects,
        // but leaves the targets alone.
        default:
            break;
    }
}

void Switch::PlayTargets(bool forward, bool scrub) {
    for (const auto& target : m_targets) {
        if (!target) continue;
        // Without `scrub` the pointer is null, so even a target with a SwitchTargetAnim falls
        // through to its plain clip.
        if (auto* scrubber = scrub ? target->GetComponent<SwitchTargetAnim>() : nullptr) {
            scrubber->Play(forward);
        } else if (auto* animation = target->GetComponent<engine::Animation>()) {
            SwitchPlayClip(*animation, forward);
        }
    }
}

void Switch::PlayOwnClip(bool forward) {
    if (auto* animation = gameObject().GetComponent<engine::Animation>())
        SwitchPlayClip(*animation, forward);
}

void Switch::SpawnEffects() {
    // With no stage manager or no current stage the effects are spawned without a parent.
    Stage* stage = StageManager::IsInstance() ? StageManager::instance()->CurrentStage() : nullptr;
    for (const SwitchEffectData& effect : m_switchEffects) {
        if (!effect.effectAsset || !effect.transform) continue;
        const engine::Placement at{effect.transform->transform().position()};
        auto spawned = engine::Instantiate(scene(), *effect.effectAsset.asset,
                                           stage ? &stage->gameObject() : nullptr, at);
        // A failed spawn is logged and the loop goes on to the remaining effects.
        if (!spawned) {
            engine::log::Error("Switch effect \"" + effect.effectAsset.path +
                               "\" : " + spawned.error().message);
        }
    }
}

engine::Routine Switch::SwitchOffRoutine() {
    co_await engine::WaitSeconds(switchOffWaitTime);
    // Another switch or a caller may have cleared the latch during the wait; then the clips are
    // not played back. With the default wait of 3 seconds, a switch cleared after 1 second ends
    // here 2 seconds later.
    if (!isOn) co_return;
    isOn = false;
    PlayOwnClip(false);
    PlayTargets(false, true);
}

// Only re-arms the switch. No clip runs backward, so the targets keep the pose the forward play
// gave them.
engine::Routine Switch::SwitchReverseRoutine() {
    co_await engine::WaitSeconds(aniReverseWaitTime);
    isOn = false;
}

void Switch::OnFixtureGroup() {
    // The hinge search is put off to LateUpdate, so several groups cut before it runs lead to one
    // pass. The split type acts at once, and only on targets that carry a fixture group
    // themselves.
    if (m_switchType == ::SwitchType::HingeDisconnect) {
        isCut = true;
    } else if (m_switchType == ::SwitchType::JointDisconnectSplit) {
        for (const auto& target : m_targets) {
            if (target && target->GetComponent<engine::TerrainFixtureGroup>())
                SwitchDisableHinge(*target);
        }
    }
}

void Switch::LateUpdate() {
    if (!isCut || m_switchType != ::SwitchType::HingeDisconnect) return;
    isCut = false;
    // The cut happens once.
    m_switchType = ::SwitchType::None;
    DisconnectGroundHinges();
}

void Switch::DisconnectGroundHinges() {
    // Searches the whole scene by tag and does not use `m_targets`. Ground counts only if it has a
    // Switch.
    for (engine::GameObject* ground : scene().FindGameObjectsWithTag("Ground")) {
        if (!ground->GetComponent<Switch>()) continue;
        const std::vector<engine::HingeJoint2D*> hinges =
            ground->GetComponents<engine::HingeJoint2D>();
        // Ground with a fixture group of its own gives up its second hinge, other ground its first.
        const size_t index = ground->GetComponent<engine::TerrainFixtureGroup>() ? 1 : 0;
        // Ground with a fixture group and a single hinge keeps it, since 1 > 1 fails; with two
        // hinges, the one at index 1 is disabled.
        if (hinges.size() > index) hinges[index]->SetEnabled(false);
    }
}
