#pragma once
// Cuts a polygon with holes into convex polygons of at most `maxVertices`
// corners, as Box2D's polygon shapes need: ear clipping, then Hertel-Mehlhorn
// (drop a diagonal between two pieces whenever what remains is still convex
// and small enough).

#include <box2d/b2_settings.h>

#include <vector>

#include "platform/terrain/Lattice.h"

namespace engine::terrain {

struct ConvexDecomposition {
    std::vector<LatticeLoop> polygons;  // counter-clockwise, no collinear corners
    bool complete = true;               // false when part of the polygon could not be triangulated
};

// `outer` is counter-clockwise, the holes clockwise and inside it; none of
// them crosses another.
ConvexDecomposition DecomposeConvex(const LatticeLoop& outer, const std::vector<LatticeLoop>& holes,
                                    int maxVertices = b2_maxPolygonVertices);

}  // namespace engine::terrain
