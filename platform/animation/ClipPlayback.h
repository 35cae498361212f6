#pragma once
// The time of one clip being played, and the events it passes. Each event
// fires once per pass over its time, forward or backward (speed −1 plays
// from the end to the start): a pass includes the time it starts at, so an
// event at 0 fires when a forward play or loop begins, and one at the end
// when a backward one does.

#include <memory>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace engine {

class ClipPlayback {
public:
    ClipPlayback() = default;
    // Starts at the beginning of the clip for a forward speed, at its end
    // for a backward one.
    ClipPlayback(std::shared_ptr<const AnimationClip> clip, float speed);

    const AnimationClip* clip() const { return m_clip.get(); }
    const std::shared_ptr<const AnimationClip>& sharedClip() const { return m_clip; }
    float time() const { return m_time; }
    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    // A clip that does not loop has finished when it reaches its last end.
    bool finished() const { return m_finished; }

    // 0 at the start of the clip, 1 at its end.
    float normalizedTime() const;
    // Passes completed plus the share of the current one (grows past 1 on loops).
    float totalNormalizedTime() const;
    // Jumps to a point of the clip without firing the events in between;
    // the next advance fires those at the new point.
    void SetNormalizedTime(float normalized);

    // Moves on by `seconds` × speed; returns the events passed, in the order
    // they were passed (the caller delivers them once the time is settled,
    // so a handler may replace this playback).
    std::vector<ClipEvent> Advance(float seconds);

private:
    // Adds the events between `from` and `to` of one pass, `from` included
    // when a pass begins there.
    void CollectBetween(float from, float to, bool includeFrom,
                        std::vector<ClipEvent>& passed) const;

    std::shared_ptr<const AnimationClip> m_clip;
    float m_time = 0.0f;
    float m_speed = 1.0f;
    int m_passes = 0;
    bool m_passBegins = true;
    bool m_finished = false;
};

}  // namespace engine
