#pragma once
// A pooled sound player, made from "Prefab/AudioSource": plays one sound
// entry from its object's AudioSource, and a one-shot gives itself back to
// the sound manager when its clip has ended.

#include "platform/audio/AudioSource.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "presentation/SoundData.h"

class SoundPlay : public engine::Component {
public:
    // The type of the entry it last played.
    ::SoundType SoundType() const { return soundData.soundType; }
    // Seconds of the clip it plays; 0 before it has played.
    float ClipLength() const { return audioSource ? audioSource->clipLength() : 0.0f; }
    bool IsPlaying() const { return audioSource && audioSource->isPlaying(); }

    // Shows the player and plays `data`; nothing when its object has no AudioSource.
    void Play(const SoundData& data);
    void Stop();

private:
    engine::Routine ReleaseAfter(float seconds);

    SoundData soundData;
    engine::Ref<engine::AudioSource> audioSource;
};
