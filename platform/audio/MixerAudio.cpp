#include "platform/audio/MixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/sdl/SdlSubsystems.h"

namespace engine {

namespace {

constexpr int FREQUENCY = 44100;
constexpr int STEREO = 2;
constexpr int BUFFER_FRAMES = 1024;
// A voice id holds its channel in the low byte and a serial above it, so a
// stale id never stops the sound that took its channel later.
constexpr int CHANNEL_BITS = 8;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

Expected<std::unique_ptr<MixerAudio>> MixerAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        const std::string why = SDL_GetError();
        EndSdlSubsystems(0);
        return Error{"no audio: " + why};
    }
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, STEREO, BUFFER_FRAMES) != 0) {
        const std::string why = Mix_GetError();
        EndSdlSubsystems(SDL_INIT_AUDIO);
        return Error{"no audio device: " + why};
    }
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::MixerAudio() : m_channelVoices(CHANNELS, NO_VOICE) {
    Mix_AllocateChannels(CHANNELS);
    ApplyMasterVolume(MasterVolume());
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    MixerSamples::ReleaseAll(m_clips);
    Mix_CloseAudio();
    EndSdlSubsystems(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::Samples(const AudioClip& clip) {
    auto* handle = dynamic_cast<MixerSamples*>(clip.handle());
    if (handle && handle->BelongsTo(m_clips)) return handle->resource();
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file().string().c_str());
    if (!chunk) {
        if (!m_failureLogged)
            log::Warning(clip.file().string() + ": cannot play the sound: " + Mix_GetError());
        m_failureLogged = true;
        return nullptr;
    }
    // Freeing a chunk (with its clip) halts the channels still playing it.
    clip.SetHandle(std::make_unique<MixerSamples>(m_clips, chunk, Mix_FreeChunk));
    return chunk;
}

Audio::Voice MixerAudio::Play(const AudioClip& clip, float volume, Loop loop) {
    Mix_Chunk* chunk = Samples(clip);
    if (!chunk) return NO_VOICE;
    const int channel = Mix_PlayChannel(-1, chunk, loop == Loop::Forever ? -1 : 0);
    if (channel < 0 || channel >= CHANNELS) return NO_VOICE;
    Mix_Volume(channel, MixerVolume(volume));
    const Voice voice = (m_nextSerial++ << CHANNEL_BITS) | static_cast<Voice>(channel);
    m_channelVoices[channel] = voice;
    return voice;
}

int MixerAudio::ChannelOf(Voice voice) const {
    if (voice == NO_VOICE) return -1;
    const auto channel = static_cast<int>(voice & ((1u << CHANNEL_BITS) - 1));
    return channel < CHANNELS && m_channelVoices[channel] == voice ? channel : -1;
}

void MixerAudio::Stop(Voice voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    m_channelVoices[channel] = NO_VOICE;
}

void MixerAudio::SetVolume(Voice voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudio::ApplyMasterVolume(float volume) {
    Mix_MasterVolume(MixerVolume(volume));
}

}  // namespace engine
