#pragma once
// A bomb (with a rigid body). Unarmed for its first second, so a stage's
// bombs can settle; armed, it goes off when a projectile or an explosion
// touches it, or when it moves or is hit faster than one unit a second.
// OnExplosion sets it off at any time. Going off spawns its explosion where
// it stood, shakes the camera and removes the bomb.

#include "platform/assets/Prefab.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"

class Bomb : public engine::Component {
public:
    static constexpr float ARM_SECONDS = 1.0f;
    // Speeds strictly above this set an armed bomb off.
    static constexpr float EXPLODE_SPEED = 1.0f;

    // Explodes now, armed or not; once.
    void OnExplosion();

    bool IsInit() const { return init; }
    bool IsExplosion() const { return isExplosion; }

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Asset value: the explosion spawned when it goes off.
    engine::Asset<engine::PrefabAsset> explosion;

private:
    engine::Routine Arm();
    void Explode();

    bool init = false;
    bool isExplosion = false;
};
