#pragma once
// Plays a clip from an object. Whether it is playing follows the clip's
// length on the run's real-time clock (simulated in headless runs), whatever
// the output does with the sound, so game logic that waits for a sound to
// end behaves the same with and without a device. Like the mixer, it keeps
// playing while game time is paused. Hiding or disabling it stops it.

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"

namespace engine {

class AudioSource final : public Component {
public:
    Asset<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;  // plays each time it is enabled

    // Plays the clip from its start (again, if it was playing).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    float clipLength() const { return clip ? clip->length() : 0.0f; }
    void SetVolume(float value);

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;

private:
    double Now() const;
    double Elapsed() const { return Now() - m_startedAt; }

    bool m_playing = false;
    double m_startedAt = 0.0;
    Audio::Voice m_voice = Audio::NO_VOICE;
};

}  // namespace engine
