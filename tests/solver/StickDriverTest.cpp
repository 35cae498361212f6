// The stick driver presses only when the stage would take a launch, waits
// its plan's frames, steers through the knots on time and lets go; what it
// pressed is what it reports for the replay file.

#include <gtest/gtest.h>

#include <vector>

#include "core/app/solver/StickDriver.h"

namespace {

using solver::StickPoint;
using Type = engine::PointerEvent::Type;

struct Expected {
    long long frame;
    Type type;
    glm::vec2 position;
};

TEST(StickDriverTest, PressesWhenReadySteersOnTimeAndLetsGo) {
    solver::LaunchPlan first;
    first.wait = 2;
    first.knots = {solver::Knot{270.0f, 5}, solver::Knot{0.0f, 4}, solver::Knot{90.0f, 4}};
    solver::LaunchPlan second;
    second.wait = 0;
    second.knots = {solver::Knot{180.0f, 4}, solver::Knot{180.0f, 4}, solver::Knot{45.0f, 4}};
    // The stage takes a launch from frame 3 on, and again from frame 30
    // (the first fist is out in between).
    long long frame = 0;
    const auto ready = [&frame] { return (frame >= 3 && frame < 20) || frame >= 30; };
    solver::StickDriver driver({first, second}, ready);

    engine::Input input;
    std::vector<Expected> pushed;
    for (frame = 0; frame < 60; ++frame) {
        input.BeginFrame();
        driver.Poll(input, 1000 + frame);  // the engine's own frame count is not the plan's
        for (const engine::PointerEvent& e : input.events())
            pushed.push_back({frame, e.type, e.position});
    }

    const std::vector<Expected> expected = {
        {5, Type::Down, solver::STICK_HOME},  // 3 ready frames: the first, then the 2 waited
        {6, Type::Move, StickPoint(270.0f)},  // the launch
        {11, Type::Move, StickPoint(0.0f)},   // after 5 frames
        {15, Type::Move, StickPoint(90.0f)},  // after 4
        {19, Type::Up, StickPoint(90.0f)},    {30, Type::Down, solver::STICK_HOME},  // no wait
        {31, Type::Move, StickPoint(180.0f)}, {35, Type::Move, StickPoint(180.0f)},
        {39, Type::Move, StickPoint(45.0f)},  {43, Type::Up, StickPoint(45.0f)},
    };
    ASSERT_EQ(pushed.size(), expected.size());
    ASSERT_EQ(driver.Events().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pushed[i].frame, expected[i].frame) << i;
        EXPECT_EQ(pushed[i].type, expected[i].type) << i;
        EXPECT_EQ(pushed[i].position, expected[i].position) << i;
        EXPECT_EQ(driver.Events()[i].frame, expected[i].frame) << i;
        EXPECT_EQ(driver.Events()[i].event.type, expected[i].type) << i;
        EXPECT_EQ(driver.Events()[i].event.position, expected[i].position) << i;
    }
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(driver.Presses(), 2);
}

TEST(StickDriverTest, ReadinessMustLastThroughTheWait) {
    solver::LaunchPlan plan;
    plan.wait = 3;
    long long frame = 0;
    // Ready on frames 0-2 only (one frame short), then from 10 on.
    const auto ready = [&frame] { return frame < 3 || frame >= 10; };
    solver::StickDriver driver({plan}, ready);
    engine::Input input;
    for (frame = 0; frame < 14; ++frame) {
        input.BeginFrame();
        driver.Poll(input, frame);
    }
    ASSERT_EQ(driver.Events().size(), 1u);
    EXPECT_EQ(driver.Events()[0].frame, 13);
    EXPECT_EQ(driver.Events()[0].event.type, Type::Down);
    EXPECT_FALSE(driver.Done());
}

}  // namespace
