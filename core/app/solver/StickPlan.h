#pragma once
// What the solver tries on a stage: up to the stage's launch count of
// launches, each a wait, then the stick pushed to a launch angle and turned
// through a short steering path: KNOTS stick angles (the launch angle
// first), each held for some frames, then released.
//
// A plan is read from a point of the unit cube, one value per parameter, so
// the search works on plain numbers; the solver's random inputs are points
// drawn uniformly from the cube (SamplingDistribution says what that means
// in frames and degrees).

#include <array>
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <vector>

namespace solver {

// A plan has at most this many launches (no stage hands out more).
inline constexpr int MAX_PLAN_LAUNCHES = 8;
// Stick angles per launch, the launch angle included.
inline constexpr int KNOTS = 3;
// Frames a launch waits after the previous fist is back (or the stage
// became playable) before the finger goes down: 0 to WAIT_MAX.
inline constexpr int WAIT_MAX = 30;
// Frames each stick angle is held: HOLD_MIN to HOLD_MAX.
inline constexpr int HOLD_MIN = 4;
inline constexpr int HOLD_MAX = 40;
// The wait, then an angle and a hold per knot.
inline constexpr int VALUES_PER_LAUNCH = 1 + 2 * KNOTS;

// The solver's random inputs in words: uniform points of the cube, read as plans.
std::string SamplingDistribution();

struct Knot {
    float angle = 0.0f;  // degrees counter-clockwise from straight up, as the stick reports it
    int hold = HOLD_MIN;
};

struct LaunchPlan {
    int wait = 0;
    std::array<Knot, KNOTS> knots{};
};

using StickPlan = std::vector<LaunchPlan>;

// Values the plan of `launches` launches is read from.
inline int PlanDimensions(int launches) {
    return launches * VALUES_PER_LAUNCH;
}
// Which of those values are angles: they wrap around instead of stopping at 0 and 1.
std::vector<bool> AngleValues(int launches);
// Each value in [0, 1] maps linearly onto its range (whole frames are
// rounded down, the top of the range taken by 1 itself); angle values wrap.
// Values past MAX_PLAN_LAUNCHES launches are not read.
StickPlan DecodePlan(std::span<const double> point);

// The stick's home in reference pixels (half across, a quarter up the
// 1080×1920 screen) and how far from it the finger pushes to steer.
inline constexpr glm::vec2 STICK_HOME{540.0f, 1440.0f};
inline constexpr float STICK_REACH = 150.0f;
// Where the finger goes to point the stick at `angle`, on whole pixels
// (so that a written input plays back exactly as it was tried).
glm::vec2 StickPoint(float angle);

}  // namespace solver
