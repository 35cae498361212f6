#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "platform/terrain/OutlineBuilder.h"
#include "platform/terrain/Stamp.h"
#include "platform/terrain/TerrainCollider.h"
#include "terrain/TerrainTestSupport.h"

namespace engine::terrain {
namespace {

using test::Loop;

// Exact marching squares: no simplification, so areas can be checked exactly.
constexpr OutlineSettings TRACED{0.0f, 4.0f, 0.0f};

std::vector<LatticeLoop> Trace(const TerrainMask& mask, OutlineSettings settings = TRACED) {
    OutlineBuilder builder(settings);
    return builder.Build(mask.Grid(), OutlineTracer::WholeGrid(mask.Grid()));
}

TEST(OutlineTest, SolidIsCounterClockwiseAndHolesClockwise) {
    // A 20x10 block with a 6x4 hole in it.
    TerrainMask mask(30, 20, 32.0f, {}, CellFill::Empty);
    mask.Fill({5, 5, 25, 15}, CellFill::Solid);
    mask.Fill({10, 8, 16, 12}, CellFill::Empty);
    const auto loops = Trace(mask);
    ASSERT_EQ(loops.size(), 2u);
    // Marching squares cuts each convex corner by 1/8 cell and adds 1/8 at each
    // concave one: the block loses 4/8, the hole (concave from the solid) too.
    EXPECT_DOUBLE_EQ(AreaInCells(loops[0]) + AreaInCells(loops[1]), 200.0 - 24.0);
    EXPECT_DOUBLE_EQ(std::max(AreaInCells(loops[0]), AreaInCells(loops[1])), 200.0 - 0.5);
    EXPECT_DOUBLE_EQ(std::min(AreaInCells(loops[0]), AreaInCells(loops[1])), -(24.0 - 0.5));
    // Straight sides need only their corners: 8 points each.
    EXPECT_EQ(loops[0].size(), 8u);
    EXPECT_EQ(loops[1].size(), 8u);

    // Simplified, the corners may be cut by up to half a cell each way.
    const auto simplified = Trace(mask, {});
    ASSERT_EQ(simplified.size(), 2u);
    EXPECT_NEAR(AreaInCells(simplified[0]), 200.0, 4 * 0.5);
    EXPECT_NEAR(AreaInCells(simplified[1]), -24.0, 4 * 0.5);
}

TEST(OutlineTest, CellsTouchingAtACornerAreSeparateLoops) {
    TerrainMask mask(20, 20, 32.0f, {}, CellFill::Empty);
    mask.Fill({2, 2, 6, 6}, CellFill::Solid);
    mask.Fill({6, 6, 10, 10}, CellFill::Solid);
    const auto loops = Trace(mask);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_DOUBLE_EQ(AreaInCells(loops[0]), 16.0 - 0.5);
    EXPECT_DOUBLE_EQ(AreaInCells(loops[1]), 16.0 - 0.5);
}

TEST(OutlineTest, TinyIslandsAndBubblesAreDropped) {
    TerrainMask mask(40, 20, 32.0f, {}, CellFill::Empty);
    mask.Fill({0, 0, 40, 10}, CellFill::Solid);
    mask.SetCell(20, 5, CellFill::Empty);          // a one-cell bubble
    mask.Fill({5, 15, 6, 17}, CellFill::Solid);    // a two-cell crumb
    mask.Fill({30, 14, 34, 18}, CellFill::Solid);  // a 4x4 island: kept
    const auto loops = Trace(mask);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_DOUBLE_EQ(AreaInCells(loops[0]) + AreaInCells(loops[1]), 400.0 - 0.5 + 16.0 - 0.5);
}

// Random craters and drill paths, cutting the mask and rebuilding the
// collider after each one.
class RandomCutsTest : public ::testing::Test {
protected:
    RandomCutsTest() {
        mask.Fill({0, 100, 192, 128}, CellFill::Empty);
        settings.chunkSize = 32;  // many seams
        collider = std::make_unique<TerrainCollider>(physics.ground, mask, settings);
        std::mt19937 random(20240611);
        std::uniform_real_distribution<float> x(-2.2f, 4.2f);
        std::uniform_real_distribution<float> y(-1.2f, 2.3f);
        std::uniform_real_distribution<float> radius(0.02f, 0.6f);
        for (int cut = 0; cut < 80; ++cut) {
            CellRect changed;
            if (cut % 5 == 4) {
                DrillStamp drill(radius(random) * 0.5f);
                const glm::vec2 from(x(random), y(random));
                for (int i = 0; i <= 10; ++i) {
                    changed =
                        changed.Union(drill.MoveTo(mask, from + 0.1f * i * glm::vec2(1.0f, 0.3f)));
                }
            } else {
                changed = StampCircle(mask, {{x(random), y(random)}, radius(random)});
            }
            collider->Rebuild(changed);
        }
    }

    test::PhysicsWorld physics;
    TerrainMask mask{192, 128, 32.0f, {-2.0f, -1.0f}, CellFill::Solid};
    ColliderSettings settings;
    std::unique_ptr<TerrainCollider> collider;
};

Loop ToLoop(const LatticeLoop& loop) {
    Loop points;
    for (const LatticePoint p : loop)
        points.push_back(b2Vec2(static_cast<float>(p.x), static_cast<float>(p.y)));
    return points;
}

// Every chunk's loops are closed with well-spaced points, no edge touches
// another, and together their signed area matches the mask within half a
// cell along every boundary side.
TEST_F(RandomCutsTest, LoopsStayClosedSimpleAndMatchTheMask) {
    OutlineBuilder builder;
    double area = 0.0;
    for (int row = 0; row < collider->ChunkRows(); ++row) {
        for (int column = 0; column < collider->ChunkColumns(); ++column) {
            std::vector<Loop> loops;
            for (const LatticeLoop& loop :
                 builder.Build(mask.Grid(), collider->ChunkWindow(column, row))) {
                ASSERT_GE(loop.size(), 3u);
                for (std::size_t i = 0; i < loop.size(); ++i)
                    EXPECT_NE(loop[i], loop[(i + 1) % loop.size()]);
                area += AreaInCells(loop);
                loops.push_back(ToLoop(loop));
            }
            EXPECT_EQ(test::TouchingEdgePairs(loops), 0) << "chunk " << column << "," << row;
        }
    }
    const double solid = mask.SolidCount(mask.Bounds());
    EXPECT_NEAR(area, solid, 0.5 * test::BoundarySides(mask));
    EXPECT_LT(solid, 0.9 * 192 * 100);  // the cuts did cut
}

bool SameDirection(b2Vec2 a, b2Vec2 b) {
    return static_cast<double>(a.x) * b.y == static_cast<double>(a.y) * b.x && b2Dot(a, b) > 0.0f;
}

// The chains the collider holds after all those rebuilds are the ones a
// collider built from scratch makes, their points are far enough apart for
// Box2D, and every open chain continues in exactly one chain of a
// neighbouring chunk whose ends and ghost vertices match its own.
TEST_F(RandomCutsTest, ChainsMatchAFreshBuildAndJoinAcrossSeams) {
    test::PhysicsWorld fresh;
    TerrainCollider rebuilt(fresh.ground, mask, settings);
    std::vector<test::Chain> open;
    for (int row = 0; row < collider->ChunkRows(); ++row) {
        for (int column = 0; column < collider->ChunkColumns(); ++column) {
            const std::vector<test::Chain> chains = test::ChunkChains(*collider, column, row);
            const std::vector<test::Chain> expected = test::ChunkChains(rebuilt, column, row);
            ASSERT_EQ(chains.size(), expected.size()) << "chunk " << column << "," << row;
            for (std::size_t c = 0; c < chains.size(); ++c) {
                const test::Chain& chain = chains[c];
                ASSERT_EQ(chain.points.size(), expected[c].points.size());
                for (std::size_t i = 0; i < chain.points.size(); ++i) {
                    EXPECT_TRUE(chain.points[i] == expected[c].points[i]);
                    if (i > 0) {
                        EXPECT_GT(b2Distance(chain.points[i - 1], chain.points[i]), b2_linearSlop);
                    }
                }
                if (!chain.closed) open.push_back(chain);
            }
        }
    }
    ASSERT_FALSE(open.empty());
    for (const test::Chain& chain : open) {
        int joined = 0;
        for (const test::Chain& next : open) {
            if (!(next.points.front() == chain.points.back())) continue;
            ++joined;
            // The ghost vertex lies on the neighbour's first edge (it is the
            // traced point there; the edge may run on past it).
            const b2Vec2 seam = chain.points.back();
            EXPECT_TRUE(SameDirection(chain.after - seam, next.points[1] - seam));
            EXPECT_TRUE(
                SameDirection(next.before - seam, chain.points[chain.points.size() - 2] - seam));
        }
        EXPECT_EQ(joined, 1);
    }
}

// Balls dropped all over the cut-up ground never pass into it: at every step
// each ball's centre is over an empty cell.
TEST_F(RandomCutsTest, BallsNeverPassIntoTheGround) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-1.9f, 3.9f);
    std::vector<b2Body*> balls;
    balls.reserve(40);
    for (int i = 0; i < 40; ++i) {
        balls.push_back(
            physics.DropCircle({x(random), 2.5f + 0.3f * static_cast<float>(i % 4)}, 0.08f));
    }
    for (int step = 0; step < 200; ++step) {
        physics.Step(1);
        for (const b2Body* ball : balls) {
            const glm::vec2 cell = mask.WorldToCell({ball->GetPosition().x, ball->GetPosition().y});
            ASSERT_FALSE(mask.IsSolid(static_cast<int>(std::floor(cell.x)),
                                      static_cast<int>(std::floor(cell.y))))
                << "step " << step << " at " << ball->GetPosition().x << ","
                << ball->GetPosition().y;
        }
    }
}

}  // namespace
}  // namespace engine::terrain
