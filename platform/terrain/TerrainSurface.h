#pragma once
// The colour picture of a terrain, kept beside its mask at the mask's
// resolution or an integer multiple of it. Cutting the mask clears the matching
// pixels here and grows a dirty rectangle, so a renderer re-uploads only the
// part a stamp touched.

#include "platform/base/Expected.h"
#include "platform/terrain/CellRect.h"
#include "platform/terrain/RgbaImage.h"
#include "platform/terrain/TerrainMask.h"

namespace engine::terrain {

// Pixels in picture coordinates: x from the left, y from the top row down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

class TerrainSurface {
public:
    // The picture must be `scale` times the mask's size in both directions for
    // some whole scale >= 1. Pixels of cells that are empty in the mask are
    // cleared, and the whole picture starts dirty.
    static Expected<TerrainSurface> Create(RgbaImage picture, const TerrainMask& mask);

    // Takes a new picture (same size or another multiple of the mask); cells
    // already cut stay cut. The whole picture becomes dirty.
    Status Replace(RgbaImage picture, const TerrainMask& mask);

    // Clears the pixels of the cells of `cells` that are empty in the mask.
    void ApplyMask(const TerrainMask& mask, const CellRect& cells);

    // The pixels of the cells in `bounds` that `region` (a grid whose cell
    // (0, 0) is bounds' lower-left cell) holds; every other pixel is clear.
    RgbaImage CutOut(const CellRect& bounds, const SolidGrid& region) const;

    const RgbaImage& Picture() const { return m_picture; }
    int Scale() const { return m_scale; }

    PixelRect PixelsOf(const CellRect& cells) const;
    PixelRect DirtyPixels() const { return PixelsOf(m_dirty); }
    bool IsDirty() const { return !m_dirty.Empty(); }
    // The renderer calls this once it has uploaded the dirty pixels.
    void ClearDirty() { m_dirty = {}; }

private:
    TerrainSurface(RgbaImage picture, int scale, int maskHeight);
    void ClearCell(int x, int y);

    RgbaImage m_picture;
    int m_scale;
    int m_maskHeight;
    CellRect m_dirty;
};

}  // namespace engine::terrain
