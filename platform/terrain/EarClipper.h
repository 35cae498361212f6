#pragma once
// Triangulates a polygon with holes by ear clipping. Each hole is first joined
// to the outer boundary by a bridge (a pair of coincident edges), which turns
// the polygon into one boundary that touches itself only along its bridges.
// All tests are exact on the lattice.

#include <array>
#include <vector>

#include "platform/terrain/Lattice.h"

namespace engine::terrain {

struct Triangulation {
    LatticeLoop boundary;                       // the outer boundary with the holes bridged in
    std::vector<std::array<int, 3>> triangles;  // counter-clockwise, indices into boundary
    bool complete = true;  // false when a hole could not be bridged or clipping stalled
};

// `outer` is counter-clockwise, the holes clockwise and inside it; none of them
// crosses another.
Triangulation Triangulate(const LatticeLoop& outer, const std::vector<LatticeLoop>& holes);

}  // namespace engine::terrain
