#pragma once
// Finds the solid regions a cut set loose. Regions are 4-connected (cells that
// share a side), as the outlines are. A region is anchored when it holds a cell
// of the mask's bottom row or a cell flagged as an anchor; a region next to the
// changed cells that is not anchored is a split.
//
// Only regions with a cell in or beside the changed rectangle are searched, so
// a region left loose on purpose is reported again only by a cut next to it.

#include <cstdint>
#include <vector>

#include "platform/terrain/CellRect.h"
#include "platform/terrain/SplitRegion.h"
#include "platform/terrain/TerrainMask.h"

namespace engine::terrain {

class SplitFinder {
public:
    std::vector<SplitRegion> Find(const TerrainMask& mask, const CellRect& changedCells);

private:
    // Fills the region of `seed`; false as soon as it reaches an anchor or a
    // cell an earlier fill of this search reached (which was anchored).
    bool FillLoose(const TerrainMask& mask, int seed);
    SplitRegion MakeRegion(const TerrainMask& mask) const;

    // The fill that reached each cell. Fill numbers only grow, so the cells
    // this search reached are those at or above its first fill's number.
    std::vector<std::uint32_t> m_visited;
    std::uint32_t m_fill = 0;
    std::uint32_t m_firstFill = 0;
    std::vector<int> m_stack;
    std::vector<int> m_region;
};

}  // namespace engine::terrain
