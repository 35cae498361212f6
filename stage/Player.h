#pragma once
// The player's character in a stage. The launch is the one thing the game
// driver asks of it; the actor itself (arm and head modes, faces, ragdoll)
// derives from this class.

#include "platform/scene/Component.h"

class Player : public engine::Component {
public:
    // Launches the fist (or head) at `angle` degrees; false when it refuses.
    virtual bool LaunchJoystick(float angle) = 0;
};
