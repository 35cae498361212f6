#pragma once
// An output that plays nothing. It keeps the voices asked for until they
// are stopped, which tests read.

#include <map>

#include "platform/audio/Audio.h"

namespace engine {

class NullAudio final : public Audio {
public:
    NullAudio() { ApplyMasterVolume(MasterVolume()); }

    Voice Play(const AudioClip& clip, float volume, Loop /*loop*/) override {
        m_voices[m_next] = {&clip, volume};
        return m_next++;
    }
    void Stop(Voice voice) override { m_voices.erase(voice); }
    void SetVolume(Voice voice, float volume) override {
        if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.volume = volume;
    }

    struct Held {
        const AudioClip* clip = nullptr;
        float volume = 1.0f;
    };
    const std::map<Voice, Held>& voices() const { return m_voices; }
    float appliedMasterVolume() const { return m_master; }

protected:
    void ApplyMasterVolume(float volume) override { m_master = volume; }

private:
    std::map<Voice, Held> m_voices;
    Voice m_next = 1;
    float m_master = 1.0f;
};

}  // namespace engine
