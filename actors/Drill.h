#pragma once
// The drill model on the fist and its sparks. Sparks show in short bursts:
// each switch-on keeps them going for SPARK_SECONDS unless another one
// comes while the drill still meets ground.

#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class ParticleSystem;
}

class Drill : public engine::Component {
public:
    static constexpr float SPARK_SECONDS = 0.1f;

    void OnEffect(bool enable);
    bool IsEmitting() const;
    bool IsOff() const { return isOff; }

    void Awake() override;

    // Asset value: the root of the spark particle systems.
    engine::Ref<engine::GameObject> effect;

private:
    engine::Routine SwitchOff();
    void SetEmission(bool on);

    bool isOff = false;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
};
