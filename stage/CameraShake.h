#pragma once
// Shakes the camera about its resting place on impacts. Shakes started
// while others run go on side by side; the last one to end puts the camera
// back, so an early end never freezes a later shake at rest.

#include <glm/vec3.hpp>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

enum class ShakeType { Hit, Bomb };

class CameraShake : public engine::Component {
public:
    // Scene values.
    float amount = 0.1f;      // radius for a hit
    float amountBomb = 0.3f;  // radius for a bomb
    float duration = 0.2f;    // seconds

    glm::vec3 originPos{0.0f};
    float shakeAmount = 1.0f;  // radius of the running shakes

    void Shake(ShakeType type);

    void Start() override;

private:
    engine::Routine ShakeRoutine();

    int m_runningShakes = 0;
};
