#include "stage/CameraShake.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace {
const engine::TypeRegistration<CameraShake> cameraShakeRegistration("CameraShake", [](auto& t) {
    t.Field("amount", &CameraShake::amount);
    t.Field("amountBomb", &CameraShake::amountBomb);
    t.Field("duration", &CameraShake::duration);
});

// Uniform over the disc: the radius goes with the square root of a uniform draw.
glm::vec3 RandomInsideUnitCircle(engine::Random& random) {
    const float radius = std::sqrt(static_cast<float>(random.Value()));
    const float angle = static_cast<float>(random.Value()) * glm::two_pi<float>();
    return {radius * std::cos(angle), radius * std::sin(angle), 0.0f};
}

// Counts a shake as running for as long as its routine lives, however it ends.
class RunningShake {
public:
    explicit RunningShake(int& count) : m_count(count) { ++m_count; }
    ~RunningShake() { --m_count; }
    RunningShake(const RunningShake&) = delete;
    RunningShake& operator=(const RunningShake&) = delete;

private:
    int& m_count;
};
}  // namespace

void CameraShake::Start() {
    originPos = transform().localPosition();
}

void CameraShake::Shake(ShakeType type) {
    shakeAmount = type == ShakeType::Bomb ? amountBomb : amount;
    (void)StartRoutine(ShakeRoutine());
}

engine::Routine CameraShake::ShakeRoutine() {
    const RunningShake running(m_runningShakes);
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        // The radius is read each frame: a bomb's shake widens those already running.
        transform().SetLocalPosition(originPos +
                                     RandomInsideUnitCircle(scene().random()) * shakeAmount);
        elapsed += scene().time().deltaTime;
        co_await engine::NextFrame();
    }
    if (m_runningShakes == 1) transform().SetLocalPosition(originPos);
}
