#pragma once
// The clip player on an object: plays its clips by name (the clip file's
// name), stops, runs at any speed (−1 plays backwards from the end), and
// can be scrubbed: set the normalised time, then Sample to show that pose.
// It follows game time unless set to real time, and applies its pose after
// the per-frame handlers, so the clip wins over code that moved the same
// properties in Update.

#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipMixer.h"
#include "platform/animation/TimeMode.h"
#include "platform/scene/Component.h"

namespace engine {

class Animation : public Component {
public:
    std::vector<Asset<AnimationClip>> clips;
    bool playAutomatically = false;  // plays the first clip when enabled
    float speed = 1.0f;
    TimeMode timeMode = TimeMode::Game;

    // From the start (the end when the speed is negative); false, with a
    // logged warning, when the object has no clip of that name.
    bool Play(const std::string& clipName);
    bool Play();  // the first clip
    bool CrossFade(const std::string& clipName, float seconds);
    void Stop();
    bool IsPlaying() const { return m_mixer.playing(); }
    bool IsPlaying(const std::string& clipName) const;
    // The clip playing or last played; nullptr before any.
    const AnimationClip* clip() const;
    void SetSpeed(float newSpeed);

    float normalizedTime() const;
    void SetNormalizedTime(float normalized);
    // Applies the pose at the current time now.
    void Sample();

    void OnEnable() override;
    void LateUpdate() override;

private:
    // The clip of that name; nullptr, logged, when the object has none.
    std::shared_ptr<const AnimationClip> Find(const std::string& clipName) const;

    ClipMixer m_mixer;
};

}  // namespace engine
