/*
 * Runs a depth-first flood fill from the solid cells in and around a changed rectangle and reports
 * the regions that have no tie to an anchor. Find starts the fills, FillLoose marks cells with its
 * fill's number and gives up at the first proof of an anchor, and MakeRegion copies the cells of a
 * completed fill. m_region is whole only when FillLoose has returned true, so MakeRegion must
 * follow before the next fill.
 */
#include "platform/terrain/SplitFinder.h"

#include <cstdint>

namespace engine::terrain {

std::vector<SplitRegion> SplitFinder::Find(const TerrainMask& mask, const CellRect& changedCells) {
    const std::size_t cellTotal = static_cast<std::size_t>(mask.Width()) * mask.Height();
    // A search starts at most one fill per cell.
    if (m_visited.size() != cellTotal || m_fill > UINT32_MAX - cellTotal - 1) {
        m_visited.assign(cellTotal, 0);
        m_fill = 0;
    }
    // Marks below this number count as unvisited, which spares clearing the table: after a search
    // with fills 1 to 3, the next one starts at 4.
    m_firstFill = m_fill + 1;

    std::vector<SplitRegion> splits;
    // The cells just cut are empty, so a loosened region may begin one cell outside the rectangle.
    const CellRect seeds = changedCells.Expand(1).Intersect(mask.Bounds());
    for (int y = seeds.y0; y < seeds.y1; ++y) {
        for (int x = seeds.x0; x < seeds.x1; ++x) {
            const int seed = y * mask.Width() + x;
            if (!mask.IsSolid(x, y) || m_visited[seed] >= m_firstFill) continue;
            if (FillLoose(mask, seed)) splits.push_back(MakeRegion(mask));
        }
    }
    return splits;
}

bool SplitFinder::FillLoose(const TerrainMask& mask, int seed) {
    const int width = mask.Width();
    m_stack.assign(1, seed);
    m_region.clear();
    const std::uint32_t fill = ++m_fill;
    m_visited[seed] = fill;
    while (!m_stack.empty()) {
        const int cell = m_stack.back();
        m_stack.pop_back();
        const int x = cell % width;
        const int y = cell / width;
        if (y == 0 || mask.IsAnchor(x, y)) return false;
        m_region.push_back(cell);
        // Pushed last, the cell below is searched first: most ground reaches
        // the bottom row by going straight down.
        const int neighbours[4][2] = {{x, y + 1}, {x + 1, y}, {x - 1, y}, {x, y - 1}};
        for (const auto& [nx, ny] : neighbours) {
            if (!mask.IsSolid(nx, ny)) continue;
            const int next = ny * width + nx;
            if (m_visited[next] == fill) continue;
            // A fill that found no anchor has marked its whole region, so no other fill can run
            // into it. An earlier mark met here therefore belongs to a fill that stopped because
            // it was anchored.
            if (m_visited[next] >= m_firstFill) return false;
            m_visited[next] = fill;
            m_stack.push_back(next);
        }
    }
    return true;
}

SplitRegion SplitFinder::MakeRegion(const TerrainMask& mask) const {
    const int width = mask.Width();
    SplitRegion region;
    for (const int cell : m_region) {
        const int x = cell % width;
        const int y = cell / width;
        region.bounds = region.bounds.Union({x, y, x + 1, y + 1});
    }
    region.cells.assign(static_cast<std::size_t>(region.bounds.Width()) * region.bounds.Height(),
                        0);
    for (const int cell : m_region) {
        const int x = cell % width - region.bounds.x0;
        const int y = cell / width - region.bounds.y0;
        region.cells[static_cast<std::size_t>(y) * region.bounds.Width() + x] = 1;
    }
    region.cellCount = static_cast<int>(m_region.size());
    region.area = static_cast<float>(region.cellCount) * mask.CellArea();
    return region;
}

}  // namespace engine::terrain
