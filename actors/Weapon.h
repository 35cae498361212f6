#pragma once
// A weapon pickup in a stage (with a trigger collider): the fist that
// enters it takes its weapon.

#include "actors/WeaponType.h"
#include "platform/assets/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"

class Weapon : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Stage asset values.
    WeaponType weaponType = WeaponType::None;
    // The model spawned onto the fist ("Prefab/Weapon/Glove").
    engine::Asset<engine::PrefabAsset> loadWeapon;
    // For the glove: the fist's new collider radius when above 0.
    float colliderScale = 0.0f;
};
