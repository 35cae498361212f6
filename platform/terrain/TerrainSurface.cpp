/*
 * Holds the pixels that belong to a mask and clears those whose cells are empty. Cells count rows
 * upwards and pixels downwards, so each method that maps one to the other flips the row using the
 * stored mask height. Changes are gathered in m_dirty as a rectangle of cells, converted to pixels
 * only when asked for. Clearing is one way: a cell filled again in the mask stays clear here until
 * Replace brings new pixels.
 */
#include "platform/terrain/TerrainSurface.h"

#include <algorithm>
#include <string>
#include <utility>

namespace engine::terrain {
namespace {

// The whole scale at which `picture` covers the mask, or 0 when none does.
int ScaleFor(const RgbaImage& picture, const TerrainMask& mask) {
    // Also keeps a mask without cells from causing a division by zero below.
    if (!picture.Valid() || mask.Width() == 0 || mask.Height() == 0) return 0;
    if (picture.width % mask.Width() != 0 || picture.height % mask.Height() != 0) return 0;
    const int scale = picture.width / mask.Width();
    // Both directions must agree: 200x100 pixels over 100x100 cells give 2 and 1, so there is no
    // scale.
    return picture.height / mask.Height() == scale ? scale : 0;
}

Error SizeError(const RgbaImage& picture, const TerrainMask& mask) {
    return Error{"terrain picture of " + std::to_string(picture.width) + "x" +
                 std::to_string(picture.height) + " is not a whole multiple of its " +
                 std::to_string(mask.Width()) + "x" + std::to_string(mask.Height()) + " mask"};
}

}  // namespace

TerrainSurface::TerrainSurface(RgbaImage picture, int scale, int maskHeight)
    : m_picture(std::move(picture)), m_scale(scale), m_maskHeight(maskHeight) {}

Expected<TerrainSurface> TerrainSurface::Create(RgbaImage picture, const TerrainMask& mask) {
    const int scale = ScaleFor(picture, mask);
    if (scale == 0) return SizeError(picture, mask);
    TerrainSurface surface(std::move(picture), scale, mask.Height());
    // Covers the whole mask, which also makes the whole picture dirty for its first upload.
    surface.ApplyMask(mask, mask.Bounds());
    return surface;
}

Status TerrainSurface::Replace(RgbaImage picture, const TerrainMask& mask) {
    const int scale = ScaleFor(picture, mask);
    // Tested before any member changes, so a refused picture leaves the old one in use.
    if (scale == 0) return SizeError(picture, mask);
    m_picture = std::move(picture);
    m_scale = scale;
    m_maskHeight = mask.Height();
    ApplyMask(mask, mask.Bounds());
    m_dirty = mask.Bounds();
    return Ok();
}

void TerrainSurface::ClearCell(int x, int y) {
    // With a mask 10 cells high at scale 2, cell row 0 covers pixel rows 18 and 19. The cell must
    // lie inside the mask, as nothing here checks it.
    const int topRow = (m_maskHeight - 1 - y) * m_scale;
    for (int row = topRow; row < topRow + m_scale; ++row) {
        std::uint8_t* first = m_picture.Pixel(x * m_scale, row);
        // Four bytes per pixel: the colour goes to zero along with the alpha.
        std::fill(first, first + 4 * static_cast<std::ptrdiff_t>(m_scale), std::uint8_t{0});
    }
}

void TerrainSurface::ApplyMask(const TerrainMask& mask, const CellRect& cells) {
    const CellRect clipped = cells.Intersect(mask.Bounds());
    for (int y = clipped.y0; y < clipped.y1; ++y) {
        for (int x = clipped.x0; x < clipped.x1; ++x) {
            if (!mask.IsSolid(x, y)) ClearCell(x, y);
        }
    }
    // The whole clipped rectangle becomes dirty, even where its cells were solid and no pixel
    // changed.
    m_dirty = m_dirty.Union(clipped);
}

RgbaImage TerrainSurface::CutOut(const CellRect& bounds, const SolidGrid& region) const {
    RgbaImage piece(bounds.Width() * m_scale, bounds.Height() * m_scale);
    // `bounds` may reach past the terrain; cells out there are skipped below rather than read from
    // outside the picture.
    const CellRect maskBounds{0, 0, m_picture.width / m_scale, m_maskHeight};
    for (int y = 0; y < bounds.Height(); ++y) {
        const int pieceTop = (bounds.Height() - 1 - y) * m_scale;
        // The piece and the terrain differ in height, so each needs its own flip; within a cell
        // the pixel rows then run the same way in both.
        const int sourceTop = (m_maskHeight - 1 - (bounds.y0 + y)) * m_scale;
        for (int x = 0; x < bounds.Width(); ++x) {
            if (!region.Solid(x, y) || !maskBounds.Contains(bounds.x0 + x, bounds.y0 + y)) continue;
            for (int row = 0; row < m_scale; ++row) {
                const std::uint8_t* source =
                    m_picture.Pixel((bounds.x0 + x) * m_scale, sourceTop + row);
                std::copy(source, source + 4 * static_cast<std::ptrdiff_t>(m_scale),
                          piece.Pixel(x * m_scale, pieceTop + row));
            }
        }
    }
    return piece;
}

PixelRect TerrainSurface::PixelsOf(const CellRect& cells) const {
    if (cells.Empty()) return {};
    // The upper cell edge y1 becomes the top pixel row: in a mask 10 cells high at scale 2, cell
    // rows 2 to 4 (y1 = 5) start at pixel row 10 and are 6 pixels high.
    return {cells.x0 * m_scale, (m_maskHeight - cells.y1) * m_scale, cells.Width() * m_scale,
            cells.Height() * m_scale};
}

}  // namespace engine::terrain
