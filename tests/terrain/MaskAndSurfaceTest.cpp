/*
 * Checks how a picture becomes solid cells and how cuts in those cells reach a picture. The
 * Picture helper writes each pixel's own column and row into its first two colour bytes, so a
 * surface test can tell from the colour where a pixel came from. Surface tests cut the fixture's
 * mask first and then pass the changed cells to ApplyMask, since the surface learns of a cut only
 * through such a call. Cell rows count from the bottom and picture rows from the top, so expected
 * rows are flipped between the two.
 */
#include <gtest/gtest.h>

#include "platform/terrain/TerrainMask.h"
#include "platform/terrain/TerrainSurface.h"

namespace engine::terrain {
namespace {

// A picture whose pixel (x, row) has colour (x, row, 7) and the given alpha,
// rows listed top row first.
RgbaImage Picture(int width, const std::vector<std::vector<std::uint8_t>>& alphaRows) {
    // The height is the number of rows given; each row must hold at least width values, because
    // alphaRows[row][x] is not bounds-checked.
    RgbaImage picture(width, static_cast<int>(alphaRows.size()));
    for (int row = 0; row < picture.height; ++row) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = picture.Pixel(x, row);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(row);
            p[2] = 7;
            p[3] = alphaRows[row][x];
        }
    }
    return picture;
}

TEST(TerrainMaskTest, AlphaAtThresholdIsSolidAndTopPictureRowIsTopCellRow) {
    // The values sit on both sides of the threshold: 128 equals it and is solid, 127 is one short
    // and is empty.
    const RgbaImage picture = Picture(3, {{255, 0, 0}, {0, 128, 0}, {127, 0, 255}});
    Expected<TerrainMask> mask = TerrainMask::FromAlpha(picture, 1, 128, 32.0f, {1.0f, 2.0f});
    ASSERT_TRUE(mask.ok()) << mask.error().message;
    ASSERT_EQ(mask->Width(), 3);
    ASSERT_EQ(mask->Height(), 3);
    const bool expected[3][3] = {{false, false, true},  // cell row 0 = bottom picture row
                                 {false, true, false},
                                 {true, false, false}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(mask->IsSolid(x, y), expected[y][x]) << x << "," << y;
    }
    EXPECT_FALSE(mask->IsSolid(-1, 0));
    EXPECT_FALSE(mask->IsSolid(0, 3));
    // Cells are divided by the cells per unit and then moved by the origin: 32 / 32 + 1 = 2 and 64
    // / 32 + 2 = 4. The point lies beyond the 3x3 mask, so the conversion does not clamp.
    EXPECT_FLOAT_EQ(mask->CellToWorld({32.0f, 64.0f}).x, 2.0f);
    EXPECT_FLOAT_EQ(mask->CellToWorld({32.0f, 64.0f}).y, 4.0f);
}

TEST(TerrainMaskTest, ScaledPictureUsesTheMeanAlphaOfEachBlock) {
    // Two 2x2 blocks: mean alpha 150 (solid at 128) and 100 (empty).
    const RgbaImage picture = Picture(4, {{255, 45, 100, 100}, {45, 255, 100, 100}});
    // The left block averages (255 + 45 + 45 + 255) / 4 = 150, though two of its pixels alone
    // would fall below the threshold.
    Expected<TerrainMask> mask = TerrainMask::FromAlpha(picture, 2, 128, 16.0f, {0.0f, 0.0f});
    ASSERT_TRUE(mask.ok());
    EXPECT_EQ(mask->Width(), 2);
    EXPECT_EQ(mask->Height(), 1);
    EXPECT_TRUE(mask->IsSolid(0, 0));
    EXPECT_FALSE(mask->IsSolid(1, 0));
}

TEST(TerrainMaskTest, PicturesThatDoNotFitAreErrors) {
    // Refused in turn: a width of 3 that scale 2 does not divide, a scale of zero, and a pixel
    // buffer shorter than its width and height call for.
    EXPECT_FALSE(TerrainMask::FromAlpha(RgbaImage(3, 2), 2, 128, 32.0f, {}).ok());
    EXPECT_FALSE(TerrainMask::FromAlpha(RgbaImage(4, 4), 0, 128, 32.0f, {}).ok());
    RgbaImage broken(4, 4);
    broken.pixels.pop_back();
    EXPECT_FALSE(TerrainMask::FromAlpha(broken, 1, 128, 32.0f, {}).ok());
}

TEST(TerrainMaskTest, AnchorsCountOnlyOnSolidCells) {
    TerrainMask mask(4, 4, 32.0f, {}, CellFill::Solid);
    mask.SetAnchor(2, 3, AnchorFlag::Set);
    EXPECT_TRUE(mask.IsAnchor(2, 3));
    // Emptying the cell hides its anchor without erasing it, so filling the cell again brings the
    // anchor back until it is cleared explicitly.
    mask.SetCell(2, 3, CellFill::Empty);
    EXPECT_FALSE(mask.IsAnchor(2, 3));
    mask.SetCell(2, 3, CellFill::Solid);
    EXPECT_TRUE(mask.IsAnchor(2, 3));
    mask.SetAnchor(2, 3, AnchorFlag::Clear);
    EXPECT_FALSE(mask.IsAnchor(2, 3));
}

class TerrainSurfaceTest : public ::testing::Test {
protected:
    // A 4x2 mask with a picture at twice its resolution, fully opaque.
    TerrainMask mask{4, 2, 32.0f, {}, CellFill::Solid};
    RgbaImage picture =
        Picture(8, std::vector<std::vector<std::uint8_t>>(4, std::vector<std::uint8_t>(8, 255)));
};

TEST_F(TerrainSurfaceTest, CutCellsClearTheirPixelsAndMarkThemDirty) {
    Expected<TerrainSurface> surface = TerrainSurface::Create(picture, mask);
    ASSERT_TRUE(surface.ok()) << surface.error().message;
    EXPECT_EQ(surface->Scale(), 2);
    EXPECT_EQ(surface->DirtyPixels(), (PixelRect{0, 0, 8, 4}));
    // A new surface starts out wholly dirty; without this reset the small rectangle expected after
    // the cut would be lost in the full one.
    surface->ClearDirty();
    EXPECT_FALSE(surface->IsDirty());

    // Cell (1, 1) is the top row of cells: picture rows 0-1, columns 2-3.
    mask.SetCell(1, 1, CellFill::Empty);
    // The rectangle names cells (1, 1) and (2, 1), but only the first is empty. The dirty pixels
    // stop at column 4, so they follow what was cleared and not the area passed in.
    surface->ApplyMask(mask, {1, 1, 3, 2});
    EXPECT_EQ(surface->DirtyPixels(), (PixelRect{2, 0, 4, 2}));
    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x < 8; ++x) {
            const bool cut = row < 2 && (x == 2 || x == 3);
            EXPECT_EQ(surface->Picture().Pixel(x, row)[3], cut ? 0 : 255) << x << "," << row;
            if (!cut) {
                EXPECT_EQ(surface->Picture().Pixel(x, row)[0], x);
            }
        }
    }
}

TEST_F(TerrainSurfaceTest, ReplacedPictureKeepsCutsAtItsOwnScale) {
    Expected<TerrainSurface> surface = TerrainSurface::Create(picture, mask);
    ASSERT_TRUE(surface.ok());
    mask.SetCell(0, 0, CellFill::Empty);
    surface->ApplyMask(mask, {0, 0, 1, 1});
    surface->ClearDirty();

    // The new picture is fully opaque, so a transparent pixel after Replace can only come from the
    // mask. At 16 / 4 = 4 pixels a cell, the cut cell (0, 0) covers columns 0-3 and rows 4-7.
    const RgbaImage larger =
        Picture(16, std::vector<std::vector<std::uint8_t>>(8, std::vector<std::uint8_t>(16, 255)));
    ASSERT_TRUE(surface->Replace(larger, mask).ok());
    EXPECT_EQ(surface->Scale(), 4);
    EXPECT_EQ(surface->DirtyPixels(), (PixelRect{0, 0, 16, 8}));
    EXPECT_EQ(surface->Picture().Pixel(3, 7)[3], 0);  // bottom-left cell, cut
    EXPECT_EQ(surface->Picture().Pixel(4, 7)[3], 255);
    EXPECT_EQ(surface->Picture().Pixel(3, 3)[3], 255);

    // A refused picture leaves the scale at 4. The second one fails because 6 pixels do not divide
    // evenly over 4 cells.
    EXPECT_FALSE(surface->Replace(RgbaImage(12, 4), mask).ok());  // 3x across, 2x down
    EXPECT_FALSE(surface->Replace(RgbaImage(6, 3), mask).ok());
    EXPECT_EQ(surface->Scale(), 4);
}

TEST_F(TerrainSurfaceTest, CutOutKeepsOnlyTheRegionsPixels) {
    Expected<TerrainSurface> surface = TerrainSurface::Create(picture, mask);
    ASSERT_TRUE(surface.ok());
    // Cells (2, 0) and (3, 1) of bounds {2, 0, 4, 2}: a diagonal pair.
    const std::uint8_t cells[4] = {1, 0, 0, 1};
    const RgbaImage piece = surface->CutOut({2, 0, 4, 2}, SolidGrid{cells, 2, 2, 1});
    ASSERT_EQ(piece.width, 4);
    ASSERT_EQ(piece.height, 4);
    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x < 4; ++x) {
            // The first row of the grid is the lower one, so cell (2, 0) lands in the piece's rows
            // 2-3 and cell (3, 1) in rows 0-1.
            const bool inside = (row >= 2 && x < 2) || (row < 2 && x >= 2);
            EXPECT_EQ(piece.Pixel(x, row)[3], inside ? 255 : 0) << x << "," << row;
            if (inside) {
                EXPECT_EQ(piece.Pixel(x, row)[0], x + 4);  // source column
            }
        }
    }
}

}  // namespace
}  // namespace engine::terrain
