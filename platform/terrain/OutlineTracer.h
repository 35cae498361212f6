#pragma once
// Marching squares over a window of a cell grid. Square (sx, sy) has the
// centres of cells (sx, sy) .. (sx + 1, sy + 1) as its corners, so a window
// of squares [x0, x1) x [y0, y1) reads cells x0 .. x1 and y0 .. y1.
//
// Solid cells are 4-connected: where two solid cells touch only at a corner
// (a saddle square) each is cut off on its own, which is the same
// connectivity the split search uses, so a loop never spans two regions.
//
// Where the solid region runs into the window's edge, the loop is closed
// along that edge, so every window's loops are closed and windows that tile
// the grid trace loops that meet exactly along the shared edges: their surface
// is the same line the whole grid would give. (The collider then drops the
// closing edges again; see OutlinePaths.h.)

#include <array>
#include <cstdint>
#include <vector>

#include "platform/terrain/CellRect.h"
#include "platform/terrain/Lattice.h"
#include "platform/terrain/SolidGrid.h"

namespace engine::terrain {

class OutlineTracer {
public:
    // The squares covering every cell of `grid` and the empty ring around it.
    static CellRect WholeGrid(const SolidGrid& grid) { return {-1, -1, grid.width, grid.height}; }

    // The contour segments of square (sx, sy), oriented with the solid on
    // their left; returns how many (0 to 2) it wrote to `segments`.
    static int SquareSegments(const SolidGrid& grid, int sx, int sy,
                              std::array<std::array<LatticePoint, 2>, 2>& segments);

    // Appends the loops of the solid region seen through `window` to `loops`,
    // each wound with the solid on its left: counter-clockwise around solid,
    // clockwise around holes. Points are on the lattice of the grid.
    void Trace(const SolidGrid& grid, const CellRect& window, std::vector<LatticeLoop>& loops);

private:
    void Add(LatticePoint from, LatticePoint to);
    int Slot(LatticePoint p) const;

    // Per window: the end of the segment starting at each lattice point.
    std::vector<LatticePoint> m_segmentEnd;
    std::vector<std::uint8_t> m_hasSegment;
    std::vector<int> m_starts;
    LatticePoint m_low;
    int m_stride = 0;
};

}  // namespace engine::terrain
