/*
 * Cuts circles and drill paths into small masks and compares each cell with a copy taken before
 * the cut. The circle cases and the long trench share one checker, which takes the distance to the
 * cut as a function, so the same rules serve a disc and a swept path. Two shorter tests pin down
 * how far apart a drill stamps and what lifting it does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <ostream>

#include "platform/terrain/Stamp.h"
#include "terrain/TerrainTestSupport.h"

namespace engine::terrain {
namespace {

using test::CELLS_PER_UNIT;
constexpr float CELL = 1.0f / CELLS_PER_UNIT;

glm::vec2 CellCentre(const TerrainMask& mask, int x, int y) {
    return mask.CellToWorld({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
}

// Checks every cell: empty if its centre is more than a cell inside the cut
// (by the distance `surelyCut` measures), unchanged if more than a cell
// outside it (by `mayCut`), and the reported rectangle is exactly the bounding
// box of the cells that changed.
template <class Distance, class OuterDistance>
void ExpectCut(const TerrainMask& before, const TerrainMask& after, const CellRect& reported,
               float radius, Distance surelyCut, OuterDistance mayCut) {
    CellRect changed;
    for (int y = 0; y < after.Height(); ++y) {
        for (int x = 0; x < after.Width(); ++x) {
            const glm::vec2 centre = CellCentre(after, x, y);
            // Cells between radius - CELL and radius + CELL may go either way: for radius 0.4 that
            // is 0.369 to 0.431. A radius below one cell makes the inner limit negative, so no
            // cell is then required to clear.
            if (before.IsSolid(x, y) && surelyCut(centre) < radius - CELL) {
                EXPECT_FALSE(after.IsSolid(x, y)) << x << "," << y;
            }
            if (mayCut(centre) > radius + CELL) {
                EXPECT_EQ(after.IsSolid(x, y), before.IsSolid(x, y)) << x << "," << y;
            }
            if (before.IsSolid(x, y) != after.IsSolid(x, y))
                changed = changed.Union({x, y, x + 1, y + 1});
        }
    }
    // A cut that changes nothing leaves this rectangle as constructed, so the reported one must
    // equal a default CellRect.
    EXPECT_EQ(reported, changed);
}

struct CircleCase {
    const char* name;
    glm::vec2 centre;
    float radius;
};

void PrintTo(const CircleCase& c, std::ostream* out) {
    *out << c.name;
}

class StampCircleTest : public ::testing::TestWithParam<CircleCase> {};

TEST_P(StampCircleTest, ClearsTheCircleWithinACell) {
    const CircleCase& c = GetParam();
    // The mask spans x from -1 to 2 and y from 0.5 to 2.5, with the surface at 0.5 + 40 / 32 =
    // 1.75.
    TerrainMask mask(96, 64, CELLS_PER_UNIT, {-1.0f, 0.5f}, CellFill::Solid);
    mask.Fill({0, 40, 96, 64}, CellFill::Empty);  // ground up to y = 0.5 + 40 cells
    const TerrainMask before = mask;
    const CellRect reported = StampCircle(mask, {c.centre, c.radius});
    const auto distance = [&](glm::vec2 p) { return glm::distance(p, c.centre); };
    ExpectCut(before, mask, reported, c.radius, distance, distance);
    const int cleared = before.SolidCount(before.Bounds()) - mask.SolidCount(mask.Bounds());
    if (reported.Empty()) {
        EXPECT_EQ(cleared, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Circles, StampCircleTest,
                         ::testing::Values(CircleCase{"Inside", {0.5f, 1.0f}, 0.4f},
                                           CircleCase{"OffGrid", {0.613f, 0.977f}, 0.271f},
                                           CircleCase{"AcrossTheSurface", {0.2f, 1.75f}, 0.3f},
                                           CircleCase{"OverTheLeftEdge", {-1.05f, 1.0f}, 0.25f},
                                           CircleCase{"InTheAir", {0.5f, 2.3f}, 0.2f},
                                           CircleCase{"SmallerThanACell", {0.51f, 1.01f}, 0.01f},
                                           CircleCase{"OutsideTheMask", {9.0f, 9.0f}, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Projects p onto the line and clamps to the ends, so a fixed distance outlines a capsule. The
// ends must differ, or the division is by zero.
float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

TEST(DrillStampTest, ClearsAnEvenTrenchAcrossManySmallMoves) {
    TerrainMask mask(128, 64, CELLS_PER_UNIT, {0.0f, 0.0f}, CellFill::Solid);
    const TerrainMask before = mask;
    const glm::vec2 from{0.6f, 0.5f};
    const glm::vec2 to{3.3f, 1.4f};
    DrillStamp drill(0.2f);
    CellRect reported;
    // Moves much shorter than the spacing, as a drill moved every frame makes.
    constexpr int MOVES = 200;
    for (int i = 0; i <= MOVES; ++i) {
        reported = reported.Union(
            drill.MoveTo(mask, from + (to - from) * (static_cast<float>(i) / MOVES)));
    }
    // The last stamp may be up to one spacing short of the end.
    const glm::vec2 lastStamp = to - glm::normalize(to - from) * drill.Spacing();
    // The path shortened by one spacing must be clear, while the full path bounds what may change.
    // The checker's one-cell tolerance also absorbs the scallops between stamps: at 0.1 apart, the
    // edge dips only to sqrt(0.2² - 0.05²), about 0.194.
    ExpectCut(
        before, mask, reported, drill.Radius(),
        [&](glm::vec2 p) { return DistanceToSegment(p, from, lastStamp); },
        [&](glm::vec2 p) { return DistanceToSegment(p, from, to); });
}

TEST(DrillStampTest, SpacingStaysWithinHalfTheRadius) {
    // A wider request is capped at half the radius, a finer one is kept, and leaving it out gives
    // the cap.
    EXPECT_FLOAT_EQ(DrillStamp(1.0f, 5.0f).Spacing(), 0.5f);
    EXPECT_FLOAT_EQ(DrillStamp(1.0f, 0.1f).Spacing(), 0.1f);
    EXPECT_FLOAT_EQ(DrillStamp(1.0f).Spacing(), 0.5f);
}

TEST(DrillStampTest, LiftStartsANewPath) {
    TerrainMask mask(64, 64, CELLS_PER_UNIT, {0.0f, 0.0f}, CellFill::Solid);
    DrillStamp drill(0.1f);
    // The points fall in cells 8 and 56. Without the lift, the straight path between them would
    // run through cell 32.
    drill.MoveTo(mask, {0.25f, 0.25f});
    drill.Lift();
    drill.MoveTo(mask, {1.75f, 1.75f});
    // Nothing was cut between the two points.
    EXPECT_TRUE(mask.IsSolid(32, 32));
    EXPECT_FALSE(mask.IsSolid(8, 8));
    EXPECT_FALSE(mask.IsSolid(56, 56));
}

}  // namespace
}  // namespace engine::terrain
