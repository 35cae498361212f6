#include "platform/time/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A display at 60 Hz presents about every 1/60 s, a little early or late
// each time. Kept half a frame behind the wall clock, the pacer still finds
// one frame due at each present, instead of none and then two.
constexpr double PHASE = 0.5 * FramePacer::FRAME_SECONDS;
}  // namespace

FramePacer::FramePacer(std::unique_ptr<Clock> wallClock)
    : m_clock(std::move(wallClock)), m_last(m_clock->Now()), m_owed(FRAME_SECONDS + PHASE) {}

int FramePacer::FramesDue() {
    const double now = m_clock->Now();
    m_owed += now - m_last;
    m_last = now;
    const auto due = static_cast<int>(std::floor(m_owed / FRAME_SECONDS));
    if (due > MAX_FRAMES_PER_DRAW) {
        m_owed = PHASE;
        return MAX_FRAMES_PER_DRAW;
    }
    m_owed -= due * FRAME_SECONDS;
    return due;
}

double FramePacer::ahead() const {
    return std::max(0.0, m_owed - PHASE);
}

}  // namespace engine
