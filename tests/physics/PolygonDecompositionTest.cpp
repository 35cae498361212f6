/*
 * Checks how simple outlines are cut into convex pieces of at most eight corners. The table-driven
 * cases test properties of the result, not particular cuts, so a different but valid split still
 * passes. Two separate tests cover input that has no exact split: a self-crossing outline and one
 * with too few points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/PolygonDecomposition.h"

namespace physicstest {
namespace {

using engine::ConvexPiece;
using Polygon = std::vector<glm::vec2>;

// Corners run counter-clockwise from (radius, 0); the last stops one step short of a full turn, so
// the first is not repeated.
Polygon RegularPolygon(int sides, float radius) {
    Polygon p;
    for (int i = 0; i < sides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        p.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return p;
}

struct DecompositionCase {
    const char* name;
    Polygon polygon;
    // An upper bound, not an expected count.
    size_t maxPieces;
};

class Decomposition : public ::testing::TestWithParam<DecompositionCase> {};

// Every piece is convex, counter-clockwise and small enough for Box2D, and
// together they cover exactly the polygon's area.
TEST_P(Decomposition, PiecesAreConvexSmallAndCoverTheArea) {
    const DecompositionCase& c = GetParam();
    const engine::Decomposition split = engine::DecomposeIntoConvex(c.polygon, 8);
    EXPECT_TRUE(split.exact);
    ASSERT_FALSE(split.pieces.empty());
    EXPECT_LE(split.pieces.size(), c.maxPieces);
    float area = 0.0f;
    for (const ConvexPiece& piece : split.pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), 8u);
        EXPECT_TRUE(engine::IsConvex(piece));
        EXPECT_GT(engine::TwiceSignedArea(piece), 0.0f);
        area += engine::TwiceSignedArea(piece);
    }
    // Both sides are doubled areas, so neither is halved. The polygon's sign is dropped because it
    // may be clockwise: ClockwiseL gives -6, while its pieces add up to +6.
    EXPECT_NEAR(area, std::abs(engine::TwiceSignedArea(c.polygon)), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Decomposition,
    ::testing::Values(
        DecompositionCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        DecompositionCase{"ClockwiseL", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, 2},
        DecompositionCase{"TwelveSided", RegularPolygon(12, 2.0f), 3},
        DecompositionCase{"Comb",
                          {{0, 0},
                           {5, 0},
                           {5, 3},
                           {4, 3},
                           {4, 1},
                           {3, 1},
                           {3, 3},
                           {2, 3},
                           {2, 1},
                           {1, 1},
                           {1, 3},
                           {0, 3}},
                          6},
        DecompositionCase{"RepeatedPoints", {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The outline's two lobes cancel to a signed area of 0, so the hull is measured instead: a 2 by 2
// square, twice whose area is 8.
TEST(DecompositionEdges, CrossingPolygonFallsBackToItsHull) {
    const Polygon bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    const engine::Decomposition split = engine::DecomposeIntoConvex(bowTie, 8);
    EXPECT_FALSE(split.exact);
    ASSERT_EQ(split.pieces.size(), 1u);
    EXPECT_NEAR(engine::TwiceSignedArea(split.pieces[0]), 8.0f, 1e-4f);
}

TEST(DecompositionEdges, TooFewPointsGiveNothing) {
    EXPECT_TRUE(engine::DecomposeIntoConvex(Polygon{{0, 0}, {1, 1}}, 8).pieces.empty());
}

}  // namespace
}  // namespace physicstest
