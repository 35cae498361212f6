#pragma once
// A solid region of a terrain that a cut separated from everything anchored:
// the game decides what becomes of it (usually a falling piece).

#include <cstdint>
#include <vector>

#include "platform/terrain/CellRect.h"
#include "platform/terrain/SolidGrid.h"

namespace engine::terrain {

struct SplitRegion {
    CellRect bounds;                  // mask cells the region spans
    std::vector<std::uint8_t> cells;  // bounds.Width() x bounds.Height(), 1 for a region cell
    int cellCount = 0;
    float area = 0.0f;  // world units squared

    // The region's cells with bounds' lower-left cell at (0, 0).
    SolidGrid Grid() const { return {cells.data(), bounds.Width(), bounds.Height(), 1}; }
    // Whether mask cell (x, y) belongs to the region.
    bool Contains(int x, int y) const {
        return bounds.Contains(x, y) && Grid().Solid(x - bounds.x0, y - bounds.y0);
    }
};

}  // namespace engine::terrain
