/*
 * Lifts a region's solid cells out of the mask and describes them as outlines, convex polygons, an
 * area and a picture. Build works on its own filtered copy of the region, so the outlines, the
 * picture and the cells cleared at the end all come from the same set. Reading comes first and
 * clearing last: the copy is filtered and the picture cut out before SetCell and ApplyMask run.
 */
#include "platform/terrain/PieceBuilder.h"

#include <cmath>

#include "platform/terrain/ConvexDecomposition.h"

namespace engine::terrain {
namespace {

// Even-odd test: counts the edges that cross p's height to the right of p. The one-sided
// comparison of y skips level edges and keeps a vertex shared by two edges from being counted
// twice, and the cross product finds the side without a division.
bool Contains(const LatticeLoop& loop, LatticePoint p) {
    bool inside = false;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const LatticePoint a = loop[i];
        const LatticePoint b = loop[j];
        if ((a.y > p.y) != (b.y > p.y) && (b.y > a.y ? Cross(a, b, p) > 0 : Cross(a, b, p) < 0)) {
            inside = !inside;
        }
    }
    return inside;
}

std::vector<glm::vec2> ToPieceFrame(const LatticeLoop& loop, float cellSize) {
    std::vector<glm::vec2> points;
    points.reserve(loop.size());
    for (const LatticePoint p : loop) points.push_back(ToCellSpace(p) * cellSize);
    return points;
}

}  // namespace

TerrainPiece PieceBuilder::Build(TerrainMask& mask, TerrainSurface* surface,
                                 const SplitRegion& region) {
    const CellRect& bounds = region.bounds;
    // The cells of the region the mask still holds.
    SplitRegion still = region;
    for (int y = 0; y < bounds.Height(); ++y) {
        for (int x = 0; x < bounds.Width(); ++x) {
            std::uint8_t& cell = still.cells[static_cast<std::size_t>(y) * bounds.Width() + x];
            cell = cell != 0 && mask.IsSolid(bounds.x0 + x, bounds.y0 + y) ? 1 : 0;
        }
    }

    const float cellSize = mask.CellSize();
    TerrainPiece piece;
    piece.cells = bounds;
    piece.position =
        mask.CellToWorld({static_cast<float>(bounds.x0), static_cast<float>(bounds.y0)});
    piece.pictureSize = glm::vec2(bounds.Width(), bounds.Height()) * cellSize;
    if (surface != nullptr) piece.picture = surface->CutOut(bounds, still.Grid());

    const SolidGrid grid = still.Grid();
    const std::vector<LatticeLoop> loops = m_outlines.Build(grid, OutlineTracer::WholeGrid(grid));
    std::vector<LatticeLoop> holes;
    for (const LatticeLoop& loop : loops) {
        piece.outline.push_back(ToPieceFrame(loop, cellSize));
        if (TwiceSignedArea(loop) < 0) holes.push_back(loop);
    }
    for (const LatticeLoop& outer : loops) {
        if (TwiceSignedArea(outer) < 0) continue;
        std::vector<LatticeLoop> inside;
        for (const LatticeLoop& hole : holes) {
            // The hole's first point stands for the whole loop, which is enough as long as loops
            // do not cross.
            if (Contains(outer, hole.front())) inside.push_back(hole);
        }
        const ConvexDecomposition convex = DecomposeConvex(outer, inside);
        piece.complete = piece.complete && convex.complete;
        for (const LatticeLoop& polygon : convex.polygons) {
            piece.area += static_cast<float>(AreaInCells(polygon)) * mask.CellArea();
            piece.polygons.push_back(ToPieceFrame(polygon, cellSize));
        }
    }

    // grid views still.cells, not the mask, so clearing mask cells does not change what is being
    // read.
    for (int y = 0; y < bounds.Height(); ++y) {
        for (int x = 0; x < bounds.Width(); ++x) {
            if (grid.Solid(x, y)) mask.SetCell(bounds.x0 + x, bounds.y0 + y, CellFill::Empty);
        }
    }
    if (surface != nullptr) surface->ApplyMask(mask, bounds);
    return piece;
}

}  // namespace engine::terrain
