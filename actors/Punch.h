#pragma once
// The launched fist's own behaviour (beside its MissileMovement, on the
// object tagged "Punch"). It decides what ends a flight and how the end
// looks: an impact (explosion effect, crater, vibration, shake), a shield
// hit (shield effect, no crater) or a plain return; a weapon picked up on
// the way turns it into a drill, a glove or a grabbing hand. Every end
// sends the fist home along its trail and has the stage re-count launches.

#include <glm/glm.hpp>

#include "actors/WeaponType.h"
#include "platform/assets/Prefab.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class CircleCollider2D;
}
class Drill;
class Effect;
class MissileMovement;
class TerrainRepeatStamp;
class Weapon;

class Punch : public engine::Component {
public:
    // Seconds after activation during which the character and hostages do
    // not stop the fist (it starts inside the character).
    static constexpr float GRACE_SECONDS = 0.12f;
    static constexpr float GRACE_SECONDS_HEAD = 0.2f;
    static constexpr const char* DRILL_PATH = "Prefab/Weapon/Drill";
    // Where a grabbed hostage hangs from the hand, upside down: its soles
    // this far ahead of the fist, so that the hand holds it by the head.
    static constexpr glm::vec3 CARRY_POSITION{0.0f, 2.9f, 0.0f};

    // The player made the fist a drill at launch (the drill item is owned).
    void SetDrillPunch();
    // A pickup gives its weapon; none is ignored.
    void SetWeapon(Weapon* weapon);
    // Ends the flight by impact (`other` is what was hit).
    void OnExplosionPunch(engine::GameObject* other);
    // Ends the flight on a shield.
    void OnTriggerShield();
    // Switches the attached drill's sparks off.
    void DrillEffectOff();
    // Ends the flight without impact (the character falls).
    void Return();
    // Shakes the camera and has the stage re-count its launches.
    void End();

    WeaponType GetWeaponType() const { return weaponType; }
    bool IsDrillPunch() const { return isDrillPunch; }
    bool IsCollision() const { return isCollision; }
    bool IsInit() const { return isInit; }
    Drill* AttachedDrill() const { return drill.Get(); }
    engine::GameObject* LoadWeapon() const { return loadWeapon.Get(); }

    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Asset values: the visible fist model (a child).
    engine::Ref<engine::GameObject> punch;

private:
    engine::Routine LaunchGrace();
    // Spawns `prefab` under the fist as its weapon model; none when it fails.
    engine::GameObject* AttachModel(const engine::PrefabAsset& prefab);
    void RemoveWeaponModel();
    void ShowPunch(bool show);
    void SetTrigger(bool trigger);
    void EnableRepeatStamp();
    void GrabPerson(engine::GameObject& personObject);
    // A solid contact: the hand grabs a hostage, anything else is an impact.
    void HitSolid(engine::GameObject* hit);
    // At the end of the grace time: a hit on what the fist is in or on.
    void HitWhereItIs();
    void StartReturn();
    engine::CircleCollider2D* Circle() const;
    MissileMovement* Movement() const;

    engine::Ref<TerrainRepeatStamp> repeatStamp;
    bool isCollision = false;
    WeaponType weaponType = WeaponType::Punch;
    engine::Ref<Drill> drill;
    engine::Ref<engine::GameObject> loadWeapon;
    bool isInit = false;
    bool isDrillPunch = false;
};
