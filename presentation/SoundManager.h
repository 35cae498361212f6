#pragma once
// Plays the game's sound effects through pooled players, honouring the
// player's sound setting. A one-shot sound takes an idle player of its type
// (or a new one from "Prefab/AudioSource") and returns it when the clip
// ends; any other sound has one shared player per type that is reused.

#include <vector>

#include "game/singleton/SceneSingleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Ref.h"
#include "presentation/PoolMap.h"
#include "presentation/PresentationEnums.h"
#include "presentation/SoundData.h"
#include "presentation/SoundPlay.h"

class SoundManager : public SceneSingleton<SoundManager> {
public:
    static constexpr const char* PLAYER_ASSET = "Prefab/AudioSource";

    // The player used, or none: sound off, no entry for the type, or no player asset.
    SoundPlay* Play(SoundType soundType);
    // Puts a player back into the pool of its sound's type and hides it.
    void ReleaseSound(SoundPlay& soundPlay);
    // Stops the first player of the type's pool: the shared player of a
    // sound that is not a one-shot.
    void ReleaseSound(SoundType soundType);
    // Stops the manager's own player.
    void Stop();

    int PooledCount(SoundType soundType) const { return m_soundDictionary.Count(soundType); }

    // Scene values.
    std::vector<SoundData> soundDatas;
    engine::Ref<engine::AudioSource> audioSource;

private:
    const SoundData* GetSoundData(SoundType soundType) const;
    SoundPlay* SpawnPlayer();

    PoolMap<SoundType, SoundPlay> m_soundDictionary;
};
