#include <gtest/gtest.h>

#include <ostream>

#include "platform/terrain/SplitFinder.h"
#include "platform/terrain/Stamp.h"
#include "terrain/TerrainTestSupport.h"

namespace engine::terrain {
namespace {

using test::CELLS_PER_UNIT;

struct SplitCase {
    const char* name;
    std::vector<CellRect> solid;    // filled before the cut
    std::vector<CellRect> anchors;  // flagged as anchors
    CellRect cut;                   // cleared in one go
    std::vector<int> splitCells;    // cell count of each split, in the order reported
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

class SplitFinderTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFinderTest, ReportsTheRegionsACutSetsLoose) {
    const SplitCase& c = GetParam();
    TerrainMask mask(64, 48, CELLS_PER_UNIT, {}, CellFill::Empty);
    for (const CellRect& rect : c.solid) mask.Fill(rect, CellFill::Solid);
    for (const CellRect& rect : c.anchors) {
        for (int y = rect.y0; y < rect.y1; ++y) {
            for (int x = rect.x0; x < rect.x1; ++x) mask.SetAnchor(x, y, AnchorFlag::Set);
        }
    }
    mask.Fill(c.cut, CellFill::Empty);
    const TerrainMask before = mask;

    SplitFinder finder;
    const std::vector<SplitRegion> splits = finder.Find(mask, c.cut);
    ASSERT_EQ(splits.size(), c.splitCells.size());
    for (std::size_t i = 0; i < splits.size(); ++i) {
        const SplitRegion& split = splits[i];
        EXPECT_EQ(split.cellCount, c.splitCells[i]) << "split " << i;
        EXPECT_FLOAT_EQ(split.area,
                        static_cast<float>(c.splitCells[i]) / (CELLS_PER_UNIT * CELLS_PER_UNIT));
        // The region is exactly its cells: all solid, bounds tight.
        int counted = 0;
        CellRect bounds;
        for (int y = 0; y < mask.Height(); ++y) {
            for (int x = 0; x < mask.Width(); ++x) {
                if (!split.Contains(x, y)) continue;
                EXPECT_TRUE(mask.IsSolid(x, y));
                ++counted;
                bounds = bounds.Union({x, y, x + 1, y + 1});
            }
        }
        EXPECT_EQ(counted, split.cellCount);
        EXPECT_EQ(bounds, split.bounds);
    }
    // Searching leaves the mask alone, and a second search finds the same.
    EXPECT_EQ(mask.SolidCount(mask.Bounds()), before.SolidCount(before.Bounds()));
    EXPECT_EQ(finder.Find(mask, c.cut).size(), c.splitCells.size());
}

// A pillar of 4 x 40 cells standing on the bottom row, and a bar of 40 x 4
// cells floating at y 30, held by anchors at its left end.
const CellRect PILLAR{10, 0, 14, 40};
const CellRect BAR{20, 30, 60, 34};
const CellRect BAR_ANCHOR{20, 30, 22, 34};

INSTANTIATE_TEST_SUITE_P(
    Cuts, SplitFinderTest,
    ::testing::Values(
        SplitCase{"PillarCutInTwo", {PILLAR}, {}, {10, 20, 14, 22}, {4 * 18}},
        SplitCase{"PillarNotched", {PILLAR}, {}, {10, 20, 13, 22}, {}},
        SplitCase{"PillarCutAtItsFoot", {PILLAR}, {}, {10, 0, 14, 1}, {4 * 39}},
        SplitCase{"BarCutInTwo", {BAR}, {BAR_ANCHOR}, {40, 30, 42, 34}, {18 * 4}},
        // A bar resting on a pillar, cut through both where they meet.
        SplitCase{"TwoPartsAtOnce", {BAR, {38, 0, 42, 30}}, {}, {38, 25, 42, 34}, {18 * 4, 18 * 4}},
        SplitCase{"UnanchoredBarTouched", {BAR}, {}, {40, 30, 41, 31}, {40 * 4 - 1}},
        // Cells meeting only at a corner are not connected.
        SplitCase{"HeldOnlyAtACorner",
                  {{30, 0, 34, 10}, {34, 10, 38, 14}, {30, 10, 34, 11}},
                  {},
                  {30, 10, 34, 11},
                  {16}},
        SplitCase{"CutOutsideAllSolid", {PILLAR}, {}, {40, 40, 44, 44}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bar cut twice, right then left: each loose part is reported by the cut
// that frees it.
TEST(SplitFinderTest, EachCutReportsWhatItSetLoose) {
    TerrainMask mask(64, 48, CELLS_PER_UNIT, {}, CellFill::Empty);
    mask.Fill(BAR, CellFill::Solid);
    for (int y = BAR_ANCHOR.y0; y < BAR_ANCHOR.y1; ++y) mask.SetAnchor(20, y, AnchorFlag::Set);
    SplitFinder finder;
    const CellRect first = StampCircle(
        mask, {{45.0f / CELLS_PER_UNIT, 32.0f / CELLS_PER_UNIT}, 3.0f / CELLS_PER_UNIT});
    const auto firstSplits = finder.Find(mask, first);
    ASSERT_EQ(firstSplits.size(), 1u);
    EXPECT_GE(firstSplits[0].bounds.x0, 47);
    const CellRect second = StampCircle(
        mask, {{30.0f / CELLS_PER_UNIT, 32.0f / CELLS_PER_UNIT}, 3.0f / CELLS_PER_UNIT});
    const auto secondSplits = finder.Find(mask, second);
    ASSERT_EQ(secondSplits.size(), 1u);  // the middle part; the right part is not next to this cut
    EXPECT_GE(secondSplits[0].bounds.x0, 32);
    EXPECT_LE(secondSplits[0].bounds.x1, 43);
}

}  // namespace
}  // namespace engine::terrain
