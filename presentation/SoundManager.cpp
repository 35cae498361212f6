/*
 * Plays a sound by type: finds its configured entry, gets a SoundPlay from the pool or from the
 * prefab, and hands it the entry. A one-shot's player is out of the pool while it plays and comes
 * back through ReleaseSound. A type without an entry stays silent and is not logged.
 */
#include "presentation/SoundManager.h"

#include <algorithm>
#include <string>

#include "data/user/UserDataManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Prefab.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
const engine::TypeRegistration<SoundManager> soundManagerRegistration("SoundManager", [](auto& t) {
    t.Field("soundDatas", &SoundManager::soundDatas);
    t.Field("audioSource", &SoundManager::audioSource);
});
}  // namespace

SoundPlay* SoundManager::Play(SoundType soundType) {
    if (UserDataManager::instance()->Sound() == static_cast<int>(Setting::Off)) return nullptr;
    const SoundData* entry = GetSoundData(soundType);
    if (!entry) return nullptr;

    // A one-shot's player is busy until its clip ends; the shared player of
    // any other sound stays listed.
    SoundPlay* player =
        entry->autoStop ? m_soundDictionary.Take(soundType) : m_soundDictionary.Peek(soundType);
    if (!player) {
        player = SpawnPlayer();
        if (!player) return nullptr;
        if (!entry->autoStop && !m_soundDictionary.Has(soundType))
            m_soundDictionary.Add(soundType, *player);
    }
    player->Play(*entry);
    return player;
}

// Files the player under the type it last played; one that has not played yet would land under
// None.
void SoundManager::ReleaseSound(SoundPlay& soundPlay) {
    m_soundDictionary.Add(soundPlay.SoundType(), soundPlay);
    soundPlay.gameObject().SetActive(false);
}

// A one-shot that is playing is out of the pool, so this cannot reach it. The stopped player stays
// listed and active for the next Play.
void SoundManager::ReleaseSound(SoundType soundType) {
    if (SoundPlay* player = m_soundDictionary.Peek(soundType)) player->Stop();
}

void SoundManager::Stop() {
    if (audioSource) audioSource->Stop();
}

// The first entry wins when a type is listed twice. The pointer refers into soundDatas and lasts
// only while that list is unchanged.
const SoundData* SoundManager::GetSoundData(SoundType soundType) const {
    auto entry =
        std::find_if(soundDatas.begin(), soundDatas.end(),
                     [soundType](const SoundData& data) { return data.soundType == soundType; });
    return entry == soundDatas.end() ? nullptr : &*entry;
}

SoundPlay* SoundManager::SpawnPlayer() {
    auto asset = engine::AssetDatabase::Get().Load<engine::PrefabAsset>(PLAYER_ASSET);
    if (!asset) {
        engine::log::Error(asset.error().message);
        return nullptr;
    }
    auto copy = engine::Instantiate(scene(), *asset.value(), &gameObject());
    if (!copy) {
        engine::log::Error(copy.error().message);
        return nullptr;
    }
    auto* player = (*copy)->GetComponent<SoundPlay>();
    if (!player) {
        engine::log::Error(std::string(PLAYER_ASSET) + ": the player's root has no SoundPlay");
        // The copy is already in the scene by now, so without this each failed attempt would leave
        // another unused object behind.
        scene().DestroyImmediate(**copy);
    }
    return player;
}
