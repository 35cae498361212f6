#pragma once
// The alpha mask of a terrain: a grid of cells, each solid or empty, at a fixed
// resolution (cells per world unit) with the world position of its lower-left
// corner. Cell (0, 0) is the bottom-left cell; rows count upwards, as the world
// does. Cells can also be flagged as anchors: a solid region touching an anchor
// (or the bottom row) stays put when a cut separates it from the rest.

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/base/Expected.h"
#include "platform/terrain/CellRect.h"
#include "platform/terrain/RgbaImage.h"
#include "platform/terrain/SolidGrid.h"

namespace engine::terrain {

enum class CellFill : std::uint8_t { Empty, Solid };
enum class AnchorFlag : std::uint8_t { Clear, Set };

class TerrainMask {
public:
    // A mask of `width` x `height` cells, all filled with `fill`. Negative sizes
    // are taken as 0; a resolution that is not positive is taken as 1.
    TerrainMask(int width, int height, float cellsPerUnit, glm::vec2 origin, CellFill fill);

    // A mask built from a picture's alpha channel: each cell covers a block of
    // `pictureScale` x `pictureScale` pixels and is solid when the mean alpha of
    // that block is at least `threshold`. The picture's size must be a positive
    // multiple of the scale.
    static Expected<TerrainMask> FromAlpha(const RgbaImage& picture, int pictureScale,
                                           std::uint8_t threshold, float cellsPerUnit,
                                           glm::vec2 origin);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    CellRect Bounds() const { return {0, 0, m_width, m_height}; }
    float CellsPerUnit() const { return m_cellsPerUnit; }
    float CellSize() const { return 1.0f / m_cellsPerUnit; }
    float CellArea() const { return CellSize() * CellSize(); }
    glm::vec2 Origin() const { return m_origin; }

    // Cells outside the mask read as empty and are never anchors.
    bool IsSolid(int x, int y) const { return Grid().Solid(x, y); }
    bool IsAnchor(int x, int y) const;
    void SetCell(int x, int y, CellFill fill);
    void SetAnchor(int x, int y, AnchorFlag flag);
    void Fill(const CellRect& rect, CellFill fill);
    int SolidCount(const CellRect& rect) const;

    // World position of a point given in cell units from the mask's corner, and back.
    glm::vec2 CellToWorld(glm::vec2 cellPoint) const { return m_origin + cellPoint * CellSize(); }
    glm::vec2 WorldToCell(glm::vec2 world) const { return (world - m_origin) * m_cellsPerUnit; }

    SolidGrid Grid() const { return {m_cells.data(), m_width, m_height, SOLID_BIT}; }
    SolidGrid AnchorGrid() const { return {m_cells.data(), m_width, m_height, ANCHOR_BIT}; }

private:
    static constexpr std::uint8_t SOLID_BIT = 1;
    static constexpr std::uint8_t ANCHOR_BIT = 2;

    std::uint8_t* CellAt(int x, int y);

    int m_width;
    int m_height;
    float m_cellsPerUnit;
    glm::vec2 m_origin;
    std::vector<std::uint8_t> m_cells;
};

}  // namespace engine::terrain
