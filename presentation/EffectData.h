#pragma once
// One configured effect type: what to spawn for it and how long it plays
// before it goes back to its pool. Set per type in the scene on the
// effect manager.

#include <tuple>
#include <utility>

#include "platform/assets/Prefab.h"
#include "platform/scene/Field.h"
#include "presentation/PresentationEnums.h"

struct EffectData {
    EffectType effectType = EffectType::PunchExplosion;
    engine::Asset<engine::PrefabAsset> effectAsset;  // carries an Effect on its root
    float duration = 0.0f;                           // seconds of game time
};

template <>
struct engine::RecordFields<EffectData> {
    static constexpr auto members =
        std::make_tuple(std::pair{"effectType", &EffectData::effectType},
                        std::pair{"effectAsset", &EffectData::effectAsset},
                        std::pair{"duration", &EffectData::duration});
};
