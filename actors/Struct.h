#pragma once
// A physics piece of a stage (with a rigid body). Explosions push it away
// from where they touch it; a piece that reacts to the fist instead, and
// carries a HingeUseMotor switch, starts its hinge's motor when punched,
// turning away from the side the fist came from.

#include "platform/scene/Component.h"

class Struct : public engine::Component {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Asset value: the piece answers the fist instead of explosions.
    bool isCollisionPunch = false;

private:
    void PushedBy(const engine::Collision2D& collision);
    void PunchedBy(const engine::Collision2D& collision);
};
