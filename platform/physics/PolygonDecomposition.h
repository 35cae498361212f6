#pragma once
// Splits a simple polygon into convex pieces of at most `maxVertices`
// vertices, as Box2D polygons must be: ear clipping into triangles, then
// neighbouring pieces are merged while the union stays convex and small.

#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

using ConvexPiece = std::vector<glm::vec2>;  // counter-clockwise

// `polygon` may wind either way. A polygon that crosses itself cannot be
// clipped; its convex hull is returned instead and `exact` is cleared.
struct Decomposition {
    std::vector<ConvexPiece> pieces;
    bool exact = true;
};
Decomposition DecomposeIntoConvex(std::span<const glm::vec2> polygon, size_t maxVertices);

// Twice the signed area (positive when counter-clockwise).
float TwiceSignedArea(std::span<const glm::vec2> polygon);
bool IsConvex(std::span<const glm::vec2> counterClockwise);

}  // namespace engine
