#pragma once
// Pools the game's effects. At start-up it warms every effect up once, so
// the first explosion of a stage does not stall a frame.

#include <vector>

#include "core/singleton/SceneSingleton.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"

class EffectManager : public SceneSingleton<EffectManager> {
public:
    static constexpr float WARM_UP_SECONDS = 2.0f;

    // Spawns a hidden copy of every effect of "Prefab/Effect" far away and
    // removes them again after WARM_UP_SECONDS.
    void LoadeEffects();
    int WarmUpCount() const { return static_cast<int>(loadEffects.size()); }

private:
    engine::Routine RemoveWarmUps();

    std::vector<engine::Ref<engine::GameObject>> loadEffects;
};
