/*
 * Moves a clip's time forward or backward and gathers the events crossed. Advance splits a step at
 * each clip end, so a stretch handed to CollectBetween lies within one pass, and m_passBegins
 * tells whether its starting point still has to fire. SetNormalizedTime raises the same flag for
 * the point it jumps to.
 */
#include "platform/animation/ClipPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// However long a frame was, a looping clip plays at most this many passes
// in it, so a stalled frame cannot spin through thousands of events.
constexpr int MAX_PASSES_PER_ADVANCE = 4;
}  // namespace

ClipPlayback::ClipPlayback(std::shared_ptr<const AnimationClip> clip, float speed)
    : m_clip(std::move(clip)), m_speed(speed) {
    if (m_clip && speed < 0.0f) m_time = m_clip->length;
}

float ClipPlayback::normalizedTime() const {
    if (!m_clip || m_clip->length <= 0.0f) return m_finished ? 1.0f : 0.0f;
    return m_time / m_clip->length;
}

float ClipPlayback::totalNormalizedTime() const {
    // Backward play counts from the end: after 2 passes, time 0.25 of a clip of length 1 gives
    // 2.75.
    const float share = m_speed < 0.0f ? 1.0f - normalizedTime() : normalizedTime();
    return static_cast<float>(m_passes) + share;
}

void ClipPlayback::SetNormalizedTime(float normalized) {
    if (!m_clip) return;
    m_time = std::clamp(normalized, 0.0f, 1.0f) * m_clip->length;
    m_passBegins = true;
    m_finished = false;
}

void ClipPlayback::CollectBetween(float from, float to, bool includeFrom,
                                  std::vector<ClipEvent>& passed) const {
    const bool forward = to >= from;
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    const size_t first = passed.size();
    for (const ClipEvent& event : m_clip->events) {
        // The start is left out unless a pass begins there, since the previous step included it as
        // its end: from 0.2 to 0.5, an event at 0.5 fires and one at 0.2 does not.
        const bool afterStart = forward ? (event.time > lo || (includeFrom && event.time >= lo))
                                        : (event.time < hi || (includeFrom && event.time <= hi));
        const bool beforeEnd = forward ? event.time <= hi : event.time >= lo;
        if (afterStart && beforeEnd) passed.push_back(event);
    }
    // Only this stretch is turned round; events of earlier passes stay ahead of it.
    if (!forward) std::reverse(passed.begin() + static_cast<std::ptrdiff_t>(first), passed.end());
}

std::vector<ClipEvent> ClipPlayback::Advance(float seconds) {
    std::vector<ClipEvent> passed;
    if (!m_clip || m_finished) return passed;
    const float length = m_clip->length;
    float remaining = seconds * m_speed;
    const bool forward = m_speed >= 0.0f;
    for (int pass = 0; pass < MAX_PASSES_PER_ADVANCE; ++pass) {
        const float end = forward ? length : 0.0f;
        const float target = m_time + remaining;
        const bool reachesEnd = forward ? target >= length : target <= 0.0f;
        if (!reachesEnd) {
            // A zero step, as under a paused clock, still fires the events at a pass's start, and
            // only once as the flag is then cleared.
            if (remaining != 0.0f || m_passBegins)
                CollectBetween(m_time, target, m_passBegins, passed);
            m_time = target;
            m_passBegins = false;
            return passed;
        }
        // A loop of length 1 at 0.75 moved by 0.5 collects up to 1, then goes round again from 0
        // with 0.25 left.
        CollectBetween(m_time, end, m_passBegins, passed);
        remaining = target - end;
        m_time = end;
        m_passBegins = false;
        if (!m_clip->loop || length <= 0.0f) {
            m_finished = true;
            return passed;
        }
        ++m_passes;
        m_time = forward ? 0.0f : length;
        m_passBegins = true;
    }
    return passed;
}

}  // namespace engine
