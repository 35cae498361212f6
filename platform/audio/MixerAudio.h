#pragma once
// Sound through SDL_mixer: each voice on a mixer channel, clips decoded on
// their first play and kept on the clip.

#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Expected.h"
#include "platform/render/BackendHandle.h"

struct Mix_Chunk;

namespace engine {

class MixerAudio final : public Audio {
public:
    static constexpr int CHANNELS = 32;

    // An Error says why no device could be opened.
    static Expected<std::unique_ptr<MixerAudio>> Open();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    Voice Play(const AudioClip& clip, float volume, Loop loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;

protected:
    void ApplyMasterVolume(float volume) override;

private:
    using MixerSamples = BackendHandle<ClipHandle, Mix_Chunk>;

    MixerAudio();
    Mix_Chunk* Samples(const AudioClip& clip);
    // The channel `voice` still plays on, or -1.
    int ChannelOf(Voice voice) const;

    std::vector<Voice> m_channelVoices;
    Voice m_nextSerial = 1;
    MixerSamples::List m_clips;
    bool m_failureLogged = false;
};

}  // namespace engine
