#pragma once
// Finds loops whose edges cross or touch, their own or another loop's. Box2D
// chains must not cross themselves, and a convex decomposition needs a simple
// outline, so every simplified outline is checked before it is used.

#include <vector>

#include "platform/terrain/Lattice.h"

namespace engine::terrain {

// Whether the segments a-b and c-d share any point (touching counts).
bool SegmentsMeet(LatticePoint a, LatticePoint b, LatticePoint c, LatticePoint d);

// One flag per loop: set when an edge of it crosses or touches an edge it
// does not share an end with, in the same loop or another.
std::vector<char> LoopsThatCross(const std::vector<LatticeLoop>& loops);

}  // namespace engine::terrain
