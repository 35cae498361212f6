// The launch angle, world-to-canvas placement and the random order.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "CameraFixture.h"
#include "game/CommonFunc.h"
#include "platform/ui/Canvas.h"

namespace cameratest {
namespace {

struct AngleCase {
    const char* name;
    glm::vec3 from;
    glm::vec3 to;
    float degrees;
};

TEST(CalculateAngle, IsCounterClockwiseFromUpWithinAFullTurn) {
    const AngleCase cases[] = {
        {"up", {0, 0, 0}, {0, 1, 0}, 0.0f},
        {"left", {0, 0, 0}, {-1, 0, 0}, 90.0f},
        {"down", {0, 0, 0}, {0, -1, 0}, 180.0f},
        {"right", {0, 0, 0}, {1, 0, 0}, 270.0f},
        {"up-left diagonal, away from the origin", {2, 3, 0}, {1, 4, 0}, 45.0f},
        {"down-right diagonal", {0, 0, 0}, {5, -5, 0}, 225.0f},
        {"long vector up", {0, -50, 0}, {0, 50, 0}, 0.0f},
        // A hair right of up is a hair below a full turn, which rounds to 360 in floats.
        {"up, a hair right", {0, 0, 0}, {1e-7f, 1, 0}, 0.0f},
        {"up, a hair left", {0, 0, 0}, {-1e-7f, 1, 0}, 0.0f},
        {"no direction", {1, 1, 0}, {1, 1, 0}, 0.0f},
    };
    for (const AngleCase& c : cases) {
        const float angle = CommonFunc::CalculateAngle(c.from, c.to);
        EXPECT_NEAR(angle, c.degrees, 1e-3) << c.name;
        EXPECT_GE(angle, 0.0f) << c.name;
        EXPECT_LT(angle, 360.0f) << c.name;
    }
}

TEST(CalculateAngle, StaysInRangeAllRoundTheCircle) {
    for (int step = 0; step < 3600; ++step) {
        const float radians = glm::radians(static_cast<float>(step) * 0.1f);
        // Counter-clockwise from up: (-sin, cos).
        const glm::vec3 to(-std::sin(radians), std::cos(radians), 0.0f);
        const float angle = CommonFunc::CalculateAngle({0, 0, 0}, to);
        ASSERT_GE(angle, 0.0f) << step;
        ASSERT_LT(angle, 360.0f) << step;
        const float expected = static_cast<float>(step) * 0.1f;
        // Near 0 the answer may land at either end of the range.
        const float error =
            std::min(std::abs(angle - expected), 360.0f - std::abs(angle - expected));
        ASSERT_LT(error, 1e-2f) << step;
    }
}

using PlacementTest = CameraTest;

TEST_F(PlacementTest, WorldPointsLandOnTheCanvasThroughTheGivenOrTheMainCamera) {
    MakeCamera("Main Camera", {0.0f, 0.0f, -10.0f}, CameraRole::Main);
    engine::GameObject& effectEye =
        MakeCamera("Effect Camera", {3.0f, 1.0f, -10.0f}, CameraRole::Other);
    auto* canvas = scene().CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas->scaleFactor = 2.0f;

    // The effect camera sees (4, 3) one unit right of and two above its
    // centre, 100 reference pixels a unit; the canvas has 2 pixels per canvas pixel.
    const glm::vec2 onCanvas = CommonFunc::WorldToUISpace(*effectEye.GetComponent<engine::Camera>(),
                                                          *canvas, {2.0f, 2.0f, 5.0f}, 2.0f, 1.0f);
    EXPECT_NEAR(onCanvas.x, (540.0f + 100.0f) / 2.0f, 1e-3);
    EXPECT_NEAR(onCanvas.y, (960.0f - 200.0f) / 2.0f, 1e-3);

    // The main camera looks at the origin; the offset raises the point.
    const auto raised = CommonFunc::WorldToUIWorldSpace(*canvas, {1.0f, 1.0f, 0.0f}, 2.0f);
    ASSERT_TRUE(raised.has_value());
    EXPECT_NEAR(raised->x, (540.0f + 100.0f) / 2.0f, 1e-3);
    EXPECT_NEAR(raised->y, (960.0f - 300.0f) / 2.0f, 1e-3);
}

TEST_F(PlacementTest, UIWorldSpaceNeedsAMainCamera) {
    auto* canvas = scene().CreateObject("Canvas").AddComponent<engine::Canvas>();
    EXPECT_FALSE(CommonFunc::WorldToUIWorldSpace(*canvas, {1.0f, 1.0f, 0.0f}, 0.0f).has_value());
}

class ShuffleIndexTest : public enginetest::EngineTest, public ::testing::Test {};

TEST_F(ShuffleIndexTest, SmallCounts) {
    EXPECT_TRUE(CommonFunc::ShuffleIndex(0).empty());
    EXPECT_TRUE(CommonFunc::ShuffleIndex(-3).empty());
    EXPECT_EQ(CommonFunc::ShuffleIndex(1), std::vector<int>{0});
}

TEST_F(ShuffleIndexTest, IsAPermutationThatReplaysFromTheSeed) {
    for (const int count : {10, 30}) {
        scene().random().Seed(42);
        const std::vector<int> first = CommonFunc::ShuffleIndex(count);
        std::vector<int> sorted = first;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < count; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i) << count;
        scene().random().Seed(42);
        EXPECT_EQ(CommonFunc::ShuffleIndex(count), first) << count;
    }
}

TEST_F(ShuffleIndexTest, EveryOrderIsAboutEquallyLikely) {
    scene().random().Seed(7);
    constexpr int DRAWS = 6000;
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < DRAWS; ++i) ++seen[CommonFunc::ShuffleIndex(3)];
    ASSERT_EQ(seen.size(), 6u);
    // Chi-square with 5 degrees of freedom; 20.5 is the 0.1 % tail.
    const double expected = DRAWS / 6.0;
    double chiSquare = 0;
    for (const auto& [order, count] : seen)
        chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, 20.5);
}

}  // namespace
}  // namespace cameratest
