/*
 * Plays clips on a fixed number of SDL_mixer channels, through functions bound at run time. Open
 * has to succeed before the rest can run: it checks the library, starts SDL's audio subsystem and
 * opens the device, and the destructor closes them in reverse. Play gets the clip's chunk, lets
 * the mixer pick a channel and records the voice in m_channelVoices, which Stop and SetVolume
 * consult before they touch a channel.
 */
#include "platform/audio/MixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/sdl/SdlSubsystems.h"
#include "platform/util/SharedLibrary.h"

namespace engine {

namespace {

// SDL_mixer is opened with the first audio device: it brings some twenty
// libraries of codecs and sound servers that a headless run has no use for.
struct MixerApi {
    decltype(&::Mix_OpenAudio) openAudio = nullptr;
    decltype(&::Mix_CloseAudio) closeAudio = nullptr;
    decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&::Mix_FreeChunk) freeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) haltChannel = nullptr;
    decltype(&::Mix_Volume) volume = nullptr;
    decltype(&::Mix_MasterVolume) masterVolume = nullptr;
};

// The static is filled on the first call, so a failed load is remembered and reported again rather
// than retried.
const Expected<MixerApi>& Mixer() {
    static const Expected<MixerApi> api = []() -> Expected<MixerApi> {
        auto library = SharedLibrary::Open("libSDL2_mixer-2.0.so.0");
        if (!library) return library.error();
        MixerApi bound;
        library->Bind(bound.openAudio, "Mix_OpenAudio");
        library->Bind(bound.closeAudio, "Mix_CloseAudio");
        library->Bind(bound.allocateChannels, "Mix_AllocateChannels");
        library->Bind(bound.loadWavRw, "Mix_LoadWAV_RW");
        library->Bind(bound.freeChunk, "Mix_FreeChunk");
        library->Bind(bound.playChannelTimed, "Mix_PlayChannelTimed");
        library->Bind(bound.haltChannel, "Mix_HaltChannel");
        library->Bind(bound.volume, "Mix_Volume");
        library->Bind(bound.masterVolume, "Mix_MasterVolume");
        if (Status all = library->Bound(); !all) return all.error();
        return bound;
    }();
    return api;
}

// Only called once Open found the library.
const MixerApi& Mix() {
    return Mixer().value();
}

constexpr int FREQUENCY = 44100;
constexpr int STEREO = 2;
// One buffer holds 1024 / 44100 seconds, about 23 ms of sound.
constexpr int BUFFER_FRAMES = 1024;
// A voice id holds its channel in the low byte and a serial above it, so a
// stale id never stops the sound that took its channel later.
constexpr int CHANNEL_BITS = 8;

// Scales 0..1 to the mixer's 0..128, so 0.5 gives 64. The lower clamp matters because SDL_mixer
// takes a negative volume as a query and changes nothing.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

Expected<std::unique_ptr<MixerAudio>> MixerAudio::Open() {
    if (!Mixer()) return Error{"no audio: " + Mixer().error().message};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // Copied before the cleanup, since later SDL calls may overwrite the error text.
        const std::string why = SDL_GetError();
        EndSdlSubsystems(0);
        return Error{"no audio: " + why};
    }
    if (Mix().openAudio(FREQUENCY, MIX_DEFAULT_FORMAT, STEREO, BUFFER_FRAMES) != 0) {
        const std::string why = Mix_GetError();
        EndSdlSubsystems(SDL_INIT_AUDIO);
        return Error{"no audio device: " + why};
    }
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::MixerAudio() : m_channelVoices(CHANNELS, NO_VOICE) {
    Mix().allocateChannels(CHANNELS);
    ApplyMasterVolume(MasterVolume());
}

MixerAudio::~MixerAudio() {
    // Clips can outlive this output, so the samples listed in m_clips are released here, after
    // playback has halted and while the mixer is still open.
    Mix().haltChannel(-1);
    MixerSamples::ReleaseAll(m_clips);
    Mix().closeAudio();
    EndSdlSubsystems(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::Samples(const AudioClip& clip) {
    // The handle may belong to another output, even another MixerAudio. Only one tied to this
    // m_clips is reused; otherwise the file is decoded again and the handle replaced.
    auto* handle = dynamic_cast<MixerSamples*>(clip.handle());
    if (handle && handle->BelongsTo(m_clips)) return handle->resource();
    // The final 1 makes the mixer close the opened file, on failure too. A file that cannot be
    // opened arrives as null and gives a null chunk.
    Mix_Chunk* chunk = Mix().loadWavRw(SDL_RWFromFile(clip.file().string().c_str(), "rb"), 1);
    if (!chunk) {
        if (!m_failureLogged)
            log::Warning(clip.file().string() + ": cannot play the sound: " + Mix_GetError());
        m_failureLogged = true;
        return nullptr;
    }
    // Freeing a chunk (with its clip) halts the channels still playing it.
    clip.SetHandle(std::make_unique<MixerSamples>(m_clips, chunk, Mix().freeChunk));
    return chunk;
}

Audio::Voice MixerAudio::Play(const AudioClip& clip, float volume, Loop loop) {
    Mix_Chunk* chunk = Samples(clip);
    if (!chunk) return NO_VOICE;
    // The first -1 asks for any free channel and the last sets no time limit. The loop count is
    // the number of repeats, so 0 plays once and -1 goes on until halted.
    const int channel = Mix().playChannelTimed(-1, chunk, loop == Loop::Forever ? -1 : 0, -1);
    // With every channel busy the mixer returns -1, and the new sound is dropped rather than
    // cutting off another.
    if (channel < 0 || channel >= CHANNELS) return NO_VOICE;
    Mix().volume(channel, MixerVolume(volume));
    // Serial 5 on channel 3 gives 5 << 8 | 3 = 1283. ChannelOf takes 1283 & 255 = 3 and then
    // requires m_channelVoices[3] to still be 1283.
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
    Mix().haltChannel(channel);
    m_channelVoices[channel] = NO_VOICE;
}

void MixerAudio::SetVolume(Voice voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix().volume(channel, MixerVolume(volume));
}

void MixerAudio::ApplyMasterVolume(float volume) {
    Mix().masterVolume(MixerVolume(volume));
}

}  // namespace engine
