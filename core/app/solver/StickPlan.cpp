/*
 * Maps the search's plain numbers to launches and stick positions. AngleValues and DecodePlan must
 * agree on the layout of a launch: the wait first, then an angle and a hold for each knot.
 * Changing the order in one without the other would make the search wrap a hold or clamp an angle.
 */
#include "core/app/solver/StickPlan.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace solver {

namespace {

// Whole numbers lo..hi, each taking an equal share of [0, 1].
int WholeIn(double value, int lo, int hi) {
    // For 4 to 40 there are 37 shares: 0.5 gives 4 + floor(18.5) = 22, while 1.0 would reach 41
    // and is held to 40.
    const double clamped = std::clamp(value, 0.0, 1.0);
    return std::min(hi, lo + static_cast<int>(std::floor(clamped * (hi - lo + 1))));
}

// Subtracting the floor wraps negative values too: 1.25 becomes 90 degrees and -0.25 becomes 270.
float Degrees(double value) {
    const double turn = value - std::floor(value);
    return static_cast<float>(turn * 360.0);
}

}  // namespace

std::string SamplingDistribution() {
    return fmt::format(
        "each launch waits {}-{} frames (uniform) after the fist is back, pushes the stick to an "
        "angle uniform in [0, 360) degrees and turns it through {} more angles uniform in [0, "
        "360), "
        "holding each of the {} angles {}-{} frames (uniform) before the finger lifts; as many "
        "launches as the stage has",
        0, WAIT_MAX, KNOTS - 1, KNOTS, HOLD_MIN, HOLD_MAX);
}

std::vector<bool> AngleValues(int launches) {
    std::vector<bool> angles;
    for (int launch = 0; launch < launches; ++launch) {
        angles.push_back(false);  // the wait
        for (int knot = 0; knot < KNOTS; ++knot) {
            angles.push_back(true);
            angles.push_back(false);
        }
    }
    return angles;
}

StickPlan DecodePlan(std::span<const double> point) {
    StickPlan plan;
    const size_t end =
        std::min(point.size(), static_cast<size_t>(PlanDimensions(MAX_PLAN_LAUNCHES)));
    // A launch is read only when all its values are there, so an incomplete tail is dropped.
    for (size_t at = 0; at + VALUES_PER_LAUNCH <= end; at += VALUES_PER_LAUNCH) {
        LaunchPlan launch;
        launch.wait = WholeIn(point[at], 0, WAIT_MAX);
        for (int knot = 0; knot < KNOTS; ++knot) {
            launch.knots[knot].angle = Degrees(point[at + 1 + 2 * static_cast<size_t>(knot)]);
            launch.knots[knot].hold =
                WholeIn(point[at + 2 + 2 * static_cast<size_t>(knot)], HOLD_MIN, HOLD_MAX);
        }
        plan.push_back(launch);
    }
    return plan;
}

glm::vec2 StickPoint(float angle) {
    // Counter-clockwise from up, with the screen's y running down.
    const float radians = glm::radians(angle);
    // Angle 0 gives (540, 1290), above the home; 90 gives (390, 1440), to its left.
    return glm::round(STICK_HOME + STICK_REACH * glm::vec2(-std::sin(radians), -std::cos(radians)));
}

}  // namespace solver
