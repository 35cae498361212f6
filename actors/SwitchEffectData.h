#pragma once
// One effect a switch spawns when it turns on: a copy of `effectAsset`
// under the current stage, at the world position of `transform`.

#include <tuple>
#include <utility>

#include "platform/assets/Prefab.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

struct SwitchEffectData {
    engine::Asset<engine::PrefabAsset> effectAsset;
    engine::Ref<engine::GameObject> transform;
};

template <>
struct engine::RecordFields<SwitchEffectData> {
    static constexpr auto members =
        std::make_tuple(std::pair{"effectAsset", &SwitchEffectData::effectAsset},
                        std::pair{"transform", &SwitchEffectData::transform});
};
