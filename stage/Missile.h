#pragma once
// The missile: an exploding projectile beside its MissileMovement. It passes
// through everything for a moment after it appears, then its first solid
// hit blows it up: the explosion effect, a crater cut into the ground
// around it, the way back, a camera shake and the stage's launch check.

#include <string>

#include "platform/animation/AnimationTargets.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Missile : public engine::Component, public engine::AnimationEventReceiver {
public:
    // Seconds the missile stays a trigger after it appears.
    static constexpr float SOLID_DELAY = 0.2f;

    // The flight is over: shake, remove the group, and the launch check.
    void End();
    // The missile's move clip ended without a hit: it goes away.
    void MoveComplete();
    bool IsCollision() const { return isCollision; }

    void OnEnable() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // The move clip's end event "MoveComplete".
    void OnAnimationEvent(const std::string& function, int value) override;

    // Asset values.
    engine::Ref<engine::GameObject> group;  // removed when the missile ends

private:
    engine::Routine BecomeSolid();
    void SetTrigger(bool trigger);
    void RemoveGroup();

    bool isCollision = false;
};
