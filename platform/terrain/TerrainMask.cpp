/*
 * Stores the terrain as one byte per cell, with one bit for solid and another for anchor, row
 * after row from the bottom. FromAlpha fills it from a picture, whose rows run from the top, so it
 * flips them on the way. Writes go through CellAt, which turns away positions outside the grid,
 * while Fill and SolidCount clip their rectangle first.
 */
#include "platform/terrain/TerrainMask.h"

#include <algorithm>
#include <string>

namespace engine::terrain {

// m_cells is sized from the clamped members, which works because they are declared, and so
// initialised, before it.
TerrainMask::TerrainMask(int width, int height, float cellsPerUnit, glm::vec2 origin, CellFill fill)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_cellsPerUnit(cellsPerUnit > 0.0f ? cellsPerUnit : 1.0f),
      m_origin(origin),
      m_cells(static_cast<std::size_t>(m_width) * m_height,
              fill == CellFill::Solid ? SOLID_BIT : std::uint8_t{0}) {}

Expected<TerrainMask> TerrainMask::FromAlpha(const RgbaImage& picture, int pictureScale,
                                             std::uint8_t threshold, float cellsPerUnit,
                                             glm::vec2 origin) {
    if (!picture.Valid()) return Error{"terrain picture has no pixels or a wrong buffer size"};
    // The scale is tested first, so a scale of 0 never reaches the remainder operations.
    if (pictureScale < 1 || picture.width % pictureScale != 0 ||
        picture.height % pictureScale != 0) {
        return Error{"terrain picture of " + std::to_string(picture.width) + "x" +
                     std::to_string(picture.height) + " is not a multiple of scale " +
                     std::to_string(pictureScale)};
    }
    TerrainMask mask(picture.width / pictureScale, picture.height / pictureScale, cellsPerUnit,
                     origin, CellFill::Empty);
    // Comparing sums avoids dividing for the mean. At scale 2 and threshold 128 a block needs 128
    // * 4 = 512: three opaque pixels give 765 and make the cell solid, two give 510 and do not.
    const int blockPixels = pictureScale * pictureScale;
    for (int y = 0; y < mask.m_height; ++y) {
        // Picture rows count downwards: with 10 cell rows at scale 2, cell row 0 reads picture
        // rows 18 and 19.
        const int topRow = (mask.m_height - 1 - y) * pictureScale;
        for (int x = 0; x < mask.m_width; ++x) {
            int alphaSum = 0;
            for (int row = topRow; row < topRow + pictureScale; ++row) {
                for (int column = x * pictureScale; column < (x + 1) * pictureScale; ++column) {
                    alphaSum += picture.Pixel(column, row)[3];
                }
            }
            if (alphaSum >= static_cast<int>(threshold) * blockPixels) {
                mask.SetCell(x, y, CellFill::Solid);
            }
        }
    }
    return mask;
}

std::uint8_t* TerrainMask::CellAt(int x, int y) {
    // The setters take null as nothing to do, so writes outside the mask are ignored.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return nullptr;
    return &m_cells[static_cast<std::size_t>(y) * m_width + x];
}

bool TerrainMask::IsAnchor(int x, int y) const {
    // The anchor bit stays when a cell is emptied; it just stops counting until the cell is solid
    // again.
    return IsSolid(x, y) && AnchorGrid().Solid(x, y);
}

void TerrainMask::SetCell(int x, int y, CellFill fill) {
    // Changes the solid bit alone, so cutting or filling a cell keeps its anchor flag.
    if (std::uint8_t* cell = CellAt(x, y)) {
        *cell = fill == CellFill::Solid ? (*cell | SOLID_BIT) : (*cell & ~SOLID_BIT);
    }
}

void TerrainMask::SetAnchor(int x, int y, AnchorFlag flag) {
    if (std::uint8_t* cell = CellAt(x, y)) {
        *cell = flag == AnchorFlag::Set ? (*cell | ANCHOR_BIT) : (*cell & ~ANCHOR_BIT);
    }
}

void TerrainMask::Fill(const CellRect& rect, CellFill fill) {
    const CellRect clipped = rect.Intersect(Bounds());
    for (int y = clipped.y0; y < clipped.y1; ++y) {
        for (int x = clipped.x0; x < clipped.x1; ++x) SetCell(x, y, fill);
    }
}

int TerrainMask::SolidCount(const CellRect& rect) const {
    const CellRect clipped = rect.Intersect(Bounds());
    int count = 0;
    for (int y = clipped.y0; y < clipped.y1; ++y) {
        for (int x = clipped.x0; x < clipped.x1; ++x) count += IsSolid(x, y) ? 1 : 0;
    }
    return count;
}

}  // namespace engine::terrain
