/*
 * Plays an object's clips through one mixer. The play and cross-fade calls pick a clip and hand it
 * over with the current speed. LateUpdate then advances the mixer each frame by the delta of the
 * chosen time mode, while Sample applies the pose at once without advancing time. Queries about
 * the clip and its position read the mixer's current playback, so they return null or 0 until
 * something has been played.
 */
#include "platform/animation/Animation.h"

#include "platform/animation/TimeModeField.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {
const TypeRegistration<Animation> animationType("Animation", [](auto& t) {
    t.Field("clips", &Animation::clips);
    t.Field("playAutomatically", &Animation::playAutomatically);
    t.Field("speed", &Animation::speed);
    t.Field("timeMode", &Animation::timeMode);
});
}  // namespace

// Searches in list order and skips empty slots, so when two clips share a name the earlier one is
// found.
std::shared_ptr<const AnimationClip> Animation::Find(const std::string& clipName) const {
    for (const Asset<AnimationClip>& c : clips) {
        if (c && c->name == clipName) return c.asset;
    }
    log::Warning(gameObject().name() + " has no clip " + clipName);
    return nullptr;
}

bool Animation::Play(const std::string& clipName) {
    auto found = Find(clipName);
    if (!found) return false;
    m_mixer.Play(std::move(found), speed);
    return true;
}

// Unlike the overload that takes a name, this returns false without a warning, so an object with
// no clips may have playAutomatically set and stay quiet in OnEnable.
bool Animation::Play() {
    if (clips.empty() || !clips.front()) return false;
    m_mixer.Play(clips.front().asset, speed);
    return true;
}

bool Animation::CrossFade(const std::string& clipName, float seconds) {
    auto found = Find(clipName);
    if (!found) return false;
    m_mixer.CrossFade(std::move(found), speed, seconds);
    return true;
}

void Animation::Stop() {
    m_mixer.Stop();
}

bool Animation::IsPlaying(const std::string& clipName) const {
    return m_mixer.playing() && clip() && clip()->name == clipName;
}

const AnimationClip* Animation::clip() const {
    return m_mixer.current() ? m_mixer.current()->clip() : nullptr;
}

// Sets the field, which later plays pass to the mixer, and also the current playback, so a clip
// already under way changes speed too.
void Animation::SetSpeed(float newSpeed) {
    speed = newSpeed;
    if (ClipPlayback* playback = m_mixer.current()) playback->SetSpeed(newSpeed);
}

float Animation::normalizedTime() const {
    return m_mixer.current() ? m_mixer.current()->normalizedTime() : 0.0f;
}

void Animation::SetNormalizedTime(float normalized) {
    if (ClipPlayback* playback = m_mixer.current()) {
        playback->SetNormalizedTime(normalized);
    } else if (!clips.empty() && clips.front()) {
        // Scrubbing before any play scrubs the first clip, without playing it.
        m_mixer.Play(clips.front().asset, speed);
        // Play is called only to create a current playback. Stop has to leave that playback in
        // place, because the next line dereferences it and a later Sample shows its pose.
        m_mixer.Stop();
        m_mixer.current()->SetNormalizedTime(normalized);
    }
}

void Animation::Sample() {
    m_mixer.Apply(gameObject());
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::LateUpdate() {
    m_mixer.Update(*this, gameObject(), DeltaFor(scene().time(), timeMode));
}

}  // namespace engine
