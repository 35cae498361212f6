#pragma once
// A switch in a stage (a button, a lever, a plate; with a trigger or a solid
// collider and maybe a clip of its own). Hit by the fist, a projectile, an
// enemy or an explosion, or turned on by code, it acts once on its targets
// by its type: plays their clips, starts their transitions, removes them,
// sets off bombs, frees hinges, changes body types or starts hinge motors.
// It stays on, deaf to further hits, until its switch-off routine, its
// reverse routine or a paired switch turns it off again.
//
// A cut of the ground a hinge is fixed in reaches it through the fixture
// groups it listens to (OnFixtureGroup).

#include <vector>

#include "actors/SwitchEffectData.h"
#include "actors/SwitchType.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/terrain/components/TerrainFixtureGroup.h"

namespace engine {
class Animation;
}

class Switch : public engine::Component {
public:
    static constexpr float CROSS_FADE_SECONDS = 0.1f;

    ::SwitchType SwitchType() const { return m_switchType; }
    bool IsOn() const { return isOn; }
    void IsOn(bool on) { isOn = on; }
    bool IsCut() const { return isCut; }

    // Turns the switch on from code (a punched hinge piece): contacts are
    // not needed and `isUseSwitchOn` is not asked.
    void SwitchOn();
    // The ground a hinge is fixed in was cut.
    void OnFixtureGroup();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Asset values.
    ::SwitchType m_switchType = ::SwitchType::None;
    std::vector<engine::Ref<engine::GameObject>> m_targets;
    std::vector<SwitchEffectData> m_switchEffects;
    float switchOffWaitTime = 3.0f;
    bool isAniReverse = false;
    float aniReverseWaitTime = 0.0f;
    engine::Ref<Switch> switchOff;
    bool isUseSwitchOn = false;
    // The cuts this switch hears of (OnFixtureGroup).
    std::vector<engine::Ref<engine::TerrainFixtureGroup>> fixtureGroups;

private:
    // The effects of the types every way of acting shares, on one target;
    // `contact` adds the body-type changes that only contacts make.
    void ActOn(engine::GameObject& target, bool contact);
    void ActOnTargets(bool contact);
    // Plays each target's clip from its start (its end when backward),
    // through its SwitchTargetAnim when `scrub` and it has one.
    void PlayTargets(bool forward, bool scrub);
    void PlayOwnClip(bool forward);
    void SpawnEffects();
    engine::Routine SwitchOffRoutine();
    engine::Routine SwitchReverseRoutine();
    // Frees the hinges of the stage's switch-bearing ground after a cut.
    void DisconnectGroundHinges();

    bool isOn = false;
    bool isCut = false;
    std::vector<engine::Signal<>::Connection> m_fixtureConnections;
};
