/*
 * Turns an asset path into a clip that knows its length: the registered loader resolves the path
 * under the data folder, checks that the file exists and lets LoadFile measure it. The decoded
 * samples are dropped at once, so a loaded clip holds only its file and length until an output
 * sets a handle.
 */
#include "platform/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <system_error>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"

namespace engine {

AudioClip::AudioClip(std::filesystem::path file, float length)
    : m_file(std::move(file)), m_length(length) {}

AudioClip::~AudioClip() = default;

// Destroys any handle set before. It can be const because m_handle is mutable, which lets an
// output store samples on a clip it only reads.
void AudioClip::SetHandle(std::unique_ptr<ClipHandle> handle) const {
    m_handle = std::move(handle);
}

Expected<std::shared_ptr<AudioClip>> AudioClip::LoadFile(const std::filesystem::path& file) {
    // Decoding the whole file is the one way SDL gives the length of every
    // WAV encoding; it needs no audio device.
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &samples, &bytes)) {
        return Error{file.string() + ": cannot read the sound: " + SDL_GetError()};
    }
    SDL_FreeWAV(samples);
    // For 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, so 176400 bytes at 44100 Hz last 176400 /
    // 4 / 44100 = 1 second.
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0)
        return Error{file.string() + ": the sound has no samples"};
    const double seconds = static_cast<double>(bytes) / frameBytes / spec.freq;
    return std::shared_ptr<AudioClip>(new AudioClip(file, static_cast<float>(seconds)));
}

Expected<std::shared_ptr<AudioClip>> LoadAudioClipAsset(const std::string& path) {
    const std::filesystem::path file = DataFolder() / (path + ".wav");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return Error{path + ".wav: no such sound file"};
    return AudioClip::LoadFile(file);
}

void RegisterAudioClipLoader() {
    AssetDatabase::Get().RegisterLoader<AudioClip>(LoadAudioClipAsset);
}

}  // namespace engine
