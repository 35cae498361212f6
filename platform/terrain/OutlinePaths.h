#pragma once
// Cuts a window's loops into the pieces Box2D chains are made of.
//
// A loop that stays inside its window is one closed chain. A loop that runs
// into the window's edge was closed along that edge only to be traced; those
// closing edges lie inside the solid, and a chain that turned down along them
// would give the surface a corner at every chunk seam, which Box2D rounds off
// (a ball resting near a seam would roll away from it). So such a loop is cut
// at the window's edge into open stretches of surface, and each stretch gets
// as ghost vertices the outline's points just across the edge, where the
// neighbouring chunk's stretch continues: the surface runs on across seams as
// if it were one chain.

#include <vector>

#include "platform/terrain/CellRect.h"
#include "platform/terrain/Lattice.h"
#include "platform/terrain/SolidGrid.h"

namespace engine::terrain {

struct OutlinePath {
    LatticeLoop points;
    bool closed = true;
    // Open paths only: the outline's points before points.front() and after
    // points.back(), just across the window's edge.
    LatticePoint before;
    LatticePoint after;
};

// `loops` are the loops OutlineBuilder made of `grid` within `window`.
std::vector<OutlinePath> SplitAtWindowEdges(const std::vector<LatticeLoop>& loops,
                                            const SolidGrid& grid, const CellRect& window);

}  // namespace engine::terrain
