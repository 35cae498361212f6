#pragma once
// The sound output of a run: SDL_mixer on an audio device, or the null
// output when the run is headless or there is no device. Game logic never
// depends on which: whether a source is playing follows its clip's length on
// the run's clock (AudioSource), so headless runs behave as windowed ones.
// The start-up code provides the output as engine::Service<Audio>.

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

enum class Loop { Once, Forever };

struct AudioOptions {
    enum class Mode { Device, Silent };
    Mode mode = Mode::Device;
};

class Audio {
public:
    // A playing sound; NO_VOICE when it could not start (every channel busy).
    using Voice = std::uint64_t;
    static constexpr Voice NO_VOICE = 0;

    virtual ~Audio() = default;

    virtual Voice Play(const AudioClip& clip, float volume, Loop loop) = 0;
    // Stopping a voice that has ended does nothing.
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;

    // 0..1 over every sound; kept for outputs made later, and applied to the
    // provided output at once.
    static void SetMasterVolume(float volume);
    static float MasterVolume();

protected:
    virtual void ApplyMasterVolume(float volume) = 0;
};

// Silent: the null output. Device: SDL_mixer, or the null output with a
// logged warning when no device can be opened. Registers the clip loader.
std::unique_ptr<Audio> CreateAudio(const AudioOptions& options);

}  // namespace engine
