#pragma once
// Removes its own object a fixed time after the object starts: for one-off
// pieces that are spawned and forgotten.

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class DestroyTime : public engine::Component {
public:
    float waitTime = 0.0f;  // seconds of game time (scene value)

    void Start() override;

private:
    engine::Routine DestroyAfter(float seconds);
};
