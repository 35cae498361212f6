// How a point of the unit cube reads as a stick plan, and where the finger
// goes for an angle: the stick itself must report that angle back.

#include <gtest/gtest.h>

#include <cmath>

#include "core/app/solver/StickPlan.h"
#include "game/CommonFunc.h"
#include "stage/Joystick.h"

namespace {

using solver::DecodePlan;
using solver::StickPoint;

struct DecodeCase {
    double value;
    int wait;
    float angle;
    int hold;
};

TEST(StickPlanTest, EachValueMapsOntoItsRange) {
    const DecodeCase cases[] = {
        {0.0, 0, 0.0f, solver::HOLD_MIN},
        {0.5, 15, 180.0f, 22},
        {0.999, solver::WAIT_MAX, 359.64f, solver::HOLD_MAX},
        {1.0, solver::WAIT_MAX, 0.0f, solver::HOLD_MAX},
    };
    for (const DecodeCase& c : cases) {
        const std::vector<double> point(static_cast<size_t>(solver::VALUES_PER_LAUNCH), c.value);
        const solver::StickPlan plan = DecodePlan(point);
        ASSERT_EQ(plan.size(), 1u);
        EXPECT_EQ(plan[0].wait, c.wait) << c.value;
        for (const solver::Knot& knot : plan[0].knots) {
            EXPECT_NEAR(knot.angle, c.angle, 1e-3) << c.value;
            EXPECT_EQ(knot.hold, c.hold) << c.value;
        }
    }
}

TEST(StickPlanTest, APointHoldsWholeLaunchesOnly) {
    EXPECT_EQ(DecodePlan(std::vector<double>(solver::PlanDimensions(3) + 2, 0.2)).size(), 3u);
    EXPECT_EQ(
        DecodePlan(std::vector<double>(solver::PlanDimensions(solver::MAX_PLAN_LAUNCHES + 2), 0.2))
            .size(),
        static_cast<size_t>(solver::MAX_PLAN_LAUNCHES));
    const std::vector<bool> angles = solver::AngleValues(2);
    ASSERT_EQ(angles.size(), static_cast<size_t>(solver::PlanDimensions(2)));
    // The wait, then angle and hold for each knot.
    EXPECT_EQ(angles, (std::vector<bool>{false, true, false, true, false, true, false,  //
                                         false, true, false, true, false, true, false}));
}

TEST(StickPlanTest, TheStickReportsTheAngleItWasPushedTo) {
    EXPECT_EQ(StickPoint(0.0f), glm::vec2(540.0f, 1290.0f));    // up
    EXPECT_EQ(StickPoint(90.0f), glm::vec2(390.0f, 1440.0f));   // left
    EXPECT_EQ(StickPoint(180.0f), glm::vec2(540.0f, 1590.0f));  // down
    EXPECT_EQ(StickPoint(270.0f), glm::vec2(690.0f, 1440.0f));  // right
    for (float angle = 0.0f; angle < 360.0f; angle += 7.5f) {
        // The drag as the stick takes it: from its home, up is +y.
        const glm::vec2 drag = StickPoint(angle) - solver::STICK_HOME;
        const glm::vec2 deflection(drag.x, -drag.y);
        const float reported =
            CommonFunc::CalculateAngle(glm::vec3(0.0f), glm::vec3(deflection, 0.0f));
        const float off = std::abs(std::remainder(reported - angle, 360.0f));
        EXPECT_LT(off, 0.5f) << angle;
        // The shipped stick's base is 320 pixels across: well past the launch threshold.
        EXPECT_GT(glm::length(deflection) / 160.0f, Joystick::LAUNCH_THRESHOLD) << angle;
    }
}

}  // namespace
