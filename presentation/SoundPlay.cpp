/*
 * Copies a sound entry's settings onto the object's AudioSource and starts it; for a one-shot, a
 * routine then waits out the clip's length and hands the player back to SoundManager.
 */
#include "presentation/SoundPlay.h"

#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "presentation/SoundManager.h"

namespace {
const engine::TypeRegistration<SoundPlay> soundPlayRegistration("SoundPlay");
}  // namespace

void SoundPlay::Play(const SoundData& data) {
    if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (!audioSource) return;
    // A released player was left inactive, so its object is switched on before the source plays
    // and the routine starts.
    gameObject().SetActive(true);
    soundData = data;
    audioSource->clip = data.audioClip;
    audioSource->volume = data.volume;
    audioSource->loop = data.loop;
    audioSource->Play();
    if (data.autoStop) (void)StartRoutine(ReleaseAfter(audioSource->clipLength()));
}

void SoundPlay::Stop() {
    if (audioSource) audioSource->Stop();
}

engine::Routine SoundPlay::ReleaseAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (SoundManager* manager = SoundManager::instance()) manager->ReleaseSound(*this);
}
