#pragma once
// Keeps a window's game frames in step with the wall clock while each frame
// still advances game time by exactly one 1/60 s step, as in headless runs:
// the same input on the same frames plays the same game however unevenly
// the display, the system or a slow frame paces the window. Before each
// draw, FramesDue says how many game frames the wall clock has made due
// since the last one: none when the display runs faster than 60 Hz, several
// after a late frame. A longer stall is dropped rather than caught up.

#include <memory>

#include "platform/time/Clock.h"

namespace engine {

class FramePacer {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    // Frames one draw may catch up: a quarter of a second of play at most.
    static constexpr int MAX_FRAMES_PER_DRAW = 15;

    explicit FramePacer(std::unique_ptr<Clock> wallClock);

    int FramesDue();
    // How far the wall clock is past the last frame made due, in seconds
    // (under a frame): 0 on a display in step with the game, so its draws
    // show each frame as it was stepped.
    double ahead() const;

private:
    std::unique_ptr<Clock> m_clock;
    double m_last;
    double m_owed;  // wall-clock seconds not yet played
};

}  // namespace engine
