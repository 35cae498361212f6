#pragma once
// Where time comes from: a simulated clock that advances exactly one frame
// per frame (the engine's, in every run), and the wall clock a window's
// frames are paced by (FramePacer).

#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock started.
    virtual double Now() = 0;
    // Called as each frame begins, before Now() is read for it.
    virtual void BeginFrame() {}
};

class RealClock final : public Clock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(double frameSeconds = 1.0 / 60.0) : m_frameSeconds(frameSeconds) {}
    double Now() override { return static_cast<double>(m_frames) * m_frameSeconds; }
    void BeginFrame() override { ++m_frames; }

private:
    double m_frameSeconds;
    long long m_frames = 0;
};

}  // namespace engine
