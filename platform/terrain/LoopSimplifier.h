#pragma once
// Thins a traced loop: drops collinear points, then Douglas-Peucker within a
// tolerance, then points closer to their neighbour than Box2D accepts. Points
// on the edge of the tracing window, and their neighbours inside it, are
// pinned, so the outlines of neighbouring chunks keep meeting exactly where
// they did, in the same direction.

#include "platform/terrain/CellRect.h"
#include "platform/terrain/Lattice.h"

namespace engine::terrain {

struct SimplifyOptions {
    double tolerance = 1.0;   // lattice units a point may move off the outline
    double minSpacing = 0.0;  // lattice units between neighbouring points
};

// `window` is the window of squares the loop was traced in (see OutlineTracer).
LatticeLoop SimplifyLoop(const LatticeLoop& loop, const CellRect& window,
                         const SimplifyOptions& options);

// Whether a lattice point lies on the edge of a window of squares.
bool OnWindowEdge(LatticePoint p, const CellRect& window);

// Removes points that lie on the line through their neighbours (spikes included).
void RemoveCollinear(LatticeLoop& loop);

}  // namespace engine::terrain
