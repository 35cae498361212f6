// A window's frames: game frames made due by the wall clock, drawn between.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/EngineFixture.h"
#include "platform/engine/FrameSystem.h"
#include "platform/time/FramePacer.h"
#include "platform/time/Time.h"

namespace enginetest {
namespace {

using engine::FramePacer;
constexpr double FRAME = FramePacer::FRAME_SECONDS;

// A wall clock the test moves.
class HandClock final : public engine::Clock {
public:
    explicit HandClock(double& now) : m_now(now) {}
    double Now() override { return m_now; }

private:
    double& m_now;
};

struct PacingCase {
    const char* name;
    std::vector<double> draws;  // wall-clock seconds between draws
    std::vector<int> due;       // frames due at each draw
    double maxAhead;            // the furthest past its last frame a draw shows
};

TEST(FramePacer, FramesFollowTheWallClockWhateverTheDrawsDo) {
    const PacingCase cases[] = {
        {"60 Hz, each present a little early or late: each frame shown as stepped",
         {0.0155, 0.0178, 0.0160, 0.0173},
         {1, 1, 1, 1},
         0.0},
        {"144 Hz: a draw now and then without a frame, between frames",
         {1.0 / 144, 1.0 / 144, 1.0 / 144, 1.0 / 144},
         {0, 1, 0, 1},
         FRAME * 5 / 12},
        {"a draw 0.1 s late catches up", {FRAME, 0.1, FRAME}, {1, 6, 1}, 0.0},
        {"a stall of 2 s is dropped past the cap",
         {2.0, FRAME},
         {FramePacer::MAX_FRAMES_PER_DRAW, 1},
         0.0},
    };
    for (const PacingCase& c : cases) {
        double now = 0.0;
        FramePacer pacer(std::make_unique<HandClock>(now));
        EXPECT_EQ(pacer.FramesDue(), 1) << c.name << ": the first draw has a frame at once";
        double furthest = 0.0;
        for (size_t i = 0; i < c.draws.size(); ++i) {
            now += c.draws[i];
            EXPECT_EQ(pacer.FramesDue(), c.due[i]) << c.name << ", draw " << i;
            EXPECT_GE(pacer.ahead(), 0.0) << c.name;
            furthest = std::max(furthest, pacer.ahead());
        }
        EXPECT_NEAR(furthest, c.maxAhead, 1e-6) << c.name;
    }
}

TEST(FramePacer, OverTimeTheFramesMatchTheWallClock) {
    double now = 0.0;
    FramePacer pacer(std::make_unique<HandClock>(now));
    int frames = pacer.FramesDue();
    // Ten seconds of uneven draws, none long enough to be dropped.
    const double steps[] = {0.004, 0.031, 0.016, 0.0, 0.052, 0.011};
    for (int i = 0; i < 600; ++i) {
        now += steps[i % 6];
        frames += pacer.FramesDue();
    }
    // The first draw's frame and the half frame kept in hand, at most.
    EXPECT_NEAR(frames, now / FRAME, 1.5);
}

// What drawing is told of the time between physics steps.
class DrawProbe final : public engine::FrameSystem {
public:
    void Draw(float interpolation) override { drawn.push_back(interpolation); }
    std::vector<float> drawn;
};

class EngineDrawTest : public EngineTest, public ::testing::Test {};

TEST_F(EngineDrawTest, DrawingBetweenGameFramesMovesOnBetweenThePhysicsSteps) {
    DrawProbe probe;
    engine.AddSystem(probe);
    constexpr float STEP = engine::Time::FIXED_DELTA_TIME;
    engine.Step();  // 1/60 s in, no physics step yet
    engine.Draw();
    engine.Draw(FRAME / 10);
    engine.Draw(FRAME);
    engine.Step();  // 2/60 s: one step at 0.02 s
    engine.Draw();
    engine.time().timeScale = 0.0f;
    engine.Draw(FRAME);
    ASSERT_EQ(probe.drawn.size(), 5u);
    EXPECT_NEAR(probe.drawn[0], FRAME / STEP, 1e-4);
    EXPECT_NEAR(probe.drawn[1], 1.1 * FRAME / STEP, 1e-4);
    EXPECT_FLOAT_EQ(probe.drawn[2], 1.0f) << "never past the last step";
    EXPECT_NEAR(probe.drawn[3], (2 * FRAME - STEP) / STEP, 1e-4);
    EXPECT_FLOAT_EQ(probe.drawn[4], probe.drawn[3]) << "paused game time stays put";
    engine.RemoveSystem(probe);
}

}  // namespace
}  // namespace enginetest
