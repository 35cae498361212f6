#pragma once
// What the clip player and the animator share: the clip playing now, the
// one it is cross-fading from, and applying their blended pose to the
// animated object. During a cross-fade the new clip's weight rises from 0
// to 1; properties that switch (active, picture) follow the heavier clip.
// Only the clip playing now sends events, so a fade never repeats the one
// it is leaving.

#include <memory>
#include <optional>

#include "platform/animation/ClipPlayback.h"

namespace engine {

class Component;
class GameObject;

class ClipMixer {
public:
    void Play(std::shared_ptr<const AnimationClip> clip, float speed);
    // Fades to `clip` over `seconds` from whatever plays now (a plain play
    // when nothing does or `seconds` is 0).
    void CrossFade(std::shared_ptr<const AnimationClip> clip, float speed, float seconds);
    // Stops where it is, leaving the pose as it was last applied.
    void Stop();

    bool playing() const { return m_playing; }
    bool inFade() const { return m_previous.has_value(); }
    // The weight of the clip playing now: 1 outside a fade.
    float weight() const;
    ClipPlayback* current() { return m_current ? &*m_current : nullptr; }
    const ClipPlayback* current() const { return m_current ? &*m_current : nullptr; }

    // Advances by `seconds`, applies the pose to `root` and delivers the
    // events passed to the receivers on `root`. `owner` is the component
    // holding this mixer: a handler may destroy it, and then nothing more is
    // touched.
    void Update(Component& owner, GameObject& root, float seconds);
    // Applies the pose at the current times without moving them.
    void Apply(GameObject& root) const;

private:
    // Makes `clip` the one playing, from its start; what fades out is set before.
    void Start(std::shared_ptr<const AnimationClip> clip, float speed);

    std::optional<ClipPlayback> m_current;
    std::optional<ClipPlayback> m_previous;
    float m_fadeSeconds = 0.0f;
    float m_fadeElapsed = 0.0f;
    bool m_playing = false;
    int m_generation = 0;  // counts plays, so delivery stops when a handler starts another
};

}  // namespace engine
