/*
 * Keeps two things side by side: a start time, from which isPlaying and time are computed, and a
 * voice on the output, which only carries the sound. Play resets both through Stop, and Update
 * calls Stop once a clip that does not loop has run its length. A missing output or a refused
 * voice leaves the timing as it is.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Service.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {

const TypeRegistration<AudioSource> audioSourceRegistration("AudioSource", [](auto& type) {
    type.Field("clip", &AudioSource::clip);
    type.Field("volume", &AudioSource::volume);
    type.Field("loop", &AudioSource::loop);
    type.Field("playOnAwake", &AudioSource::playOnAwake);
});

}  // namespace

double AudioSource::Now() const {
    return gameObjectPtr() ? scene().time().realtimeSinceStartup : 0.0;
}

void AudioSource::Play() {
    Stop();
    // Stop has already run, so playing a missing or zero-length clip still ends the previous
    // sound.
    if (!clip || clip->length() <= 0.0f) return;
    m_playing = true;
    m_startedAt = Now();
    if (Audio* output = Service<Audio>::Get()) {
        m_voice = output->Play(*clip.asset, volume, loop ? Loop::Forever : Loop::Once);
    }
}

void AudioSource::Stop() {
    if (m_voice != Audio::NO_VOICE) {
        if (Audio* output = Service<Audio>::Get()) output->Stop(m_voice);
    }
    m_voice = Audio::NO_VOICE;
    m_playing = false;
}

bool AudioSource::isPlaying() const {
    return m_playing && (loop || Elapsed() < static_cast<double>(clipLength()));
}

float AudioSource::time() const {
    if (!m_playing || clipLength() <= 0.0f) return 0.0f;
    const double elapsed = Elapsed();
    const double length = clipLength();
    // Five seconds after the start, a 2 second clip reads 1 when it loops and stays at 2 when it
    // does not.
    return static_cast<float>(loop ? std::fmod(elapsed, length) : std::min(elapsed, length));
}

void AudioSource::SetVolume(float value) {
    // Stored even without a voice, so the next Play starts with it.
    volume = value;
    if (m_voice != Audio::NO_VOICE) {
        if (Audio* output = Service<Audio>::Get()) output->SetVolume(m_voice, volume);
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    // A finished clip gives its voice back, so the output can forget it.
    if (m_playing && !isPlaying()) Stop();
}

}  // namespace engine
