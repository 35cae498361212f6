#pragma once
// A region cut loose from a terrain, ready to become a falling body: its
// outline, its convex polygons and its picture, all in the piece's own frame,
// whose origin is the lower-left corner of the cells it came from.

#include <glm/vec2.hpp>
#include <vector>

#include "platform/terrain/CellRect.h"
#include "platform/terrain/RgbaImage.h"

namespace engine::terrain {

struct TerrainPiece {
    CellRect cells;            // the mask cells the piece spanned
    glm::vec2 position{0, 0};  // world position of the piece's origin
    std::vector<std::vector<glm::vec2>>
        outline;  // loops: counter-clockwise outside, clockwise holes
    std::vector<std::vector<glm::vec2>> polygons;  // convex, counter-clockwise, 3 to 8 corners
    float area = 0.0f;                             // world units squared covered by the polygons
    bool complete = true;  // false when part of the outline could not be decomposed

    // The piece's pixels, other pixels clear; it covers [0, pictureSize] of the
    // piece's frame.
    RgbaImage picture;
    glm::vec2 pictureSize{0, 0};
};

}  // namespace engine::terrain
