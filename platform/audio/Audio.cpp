/*
 * Chooses the sound output of a run and keeps the master volume outside of it, so the volume can
 * be set before an output exists.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/app/Service.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerAudio.h"
#include "platform/audio/NullAudio.h"
#include "platform/log/Log.h"

namespace engine {

namespace {
float g_masterVolume = 1.0f;
}

void Audio::SetMasterVolume(float volume) {
    // Out-of-range values are pulled to the nearest end: 1.5 becomes 1.
    g_masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (Audio* output = Service<Audio>::Get()) output->ApplyMasterVolume(g_masterVolume);
}

float Audio::MasterVolume() {
    return g_masterVolume;
}

std::unique_ptr<Audio> CreateAudio(const AudioOptions& options) {
    // Comes before the mode check, so silent runs can load clips too.
    RegisterAudioClipLoader();
    if (options.mode == AudioOptions::Mode::Silent) return std::make_unique<NullAudio>();
    auto mixer = MixerAudio::Open();
    if (!mixer) {
        log::Warning(mixer.error().message + "; the game runs without sound");
        return std::make_unique<NullAudio>();
    }
    return std::move(mixer.value());
}

}  // namespace engine
