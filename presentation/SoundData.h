#pragma once
// One configured sound: its clip and volume, and whether it is a one-shot
// whose player goes back to the pool when the clip ends, or a sound with one
// shared player that is reused (and stopped) by type. Set per type in the
// scene on the sound manager.

#include <tuple>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Field.h"
#include "presentation/PresentationEnums.h"

struct SoundData {
    SoundType soundType = SoundType::None;
    engine::Asset<engine::AudioClip> audioClip;
    float volume = 1.0f;    // 0..1
    bool autoStop = false;  // a one-shot
    bool loop = false;      // repeats until stopped (the drill and rolling sounds)
};

template <>
struct engine::RecordFields<SoundData> {
    static constexpr auto members = std::make_tuple(
        std::pair{"soundType", &SoundData::soundType},
        std::pair{"audioClip", &SoundData::audioClip}, std::pair{"volume", &SoundData::volume},
        std::pair{"autoStop", &SoundData::autoStop}, std::pair{"loop", &SoundData::loop});
};
