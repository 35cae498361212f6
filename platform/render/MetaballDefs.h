#pragma once
// The marching-squares tables of the liquid's field, indexed by a square's
// case: 1 x [bottom-left inside] + 2 x [bottom-right] + 4 x [top-right]
// + 8 x [top-left], a corner being inside when its field value is at least 1.
//
// A square runs from -1 to 1 on both axes. An edge point starts at its edge's
// middle and is slid to where the field crosses 1; corners stay put. The
// saddles (5 and 10) are drawn as two separate corner triangles.

#include <array>
#include <span>

namespace engine {

struct MetaballDefs {
    // Which edge a point lies on, or a corner.
    static constexpr int CORNER = -1;
    static constexpr int TOP = 0;
    static constexpr int RIGHT = 1;
    static constexpr int BOTTOM = 2;
    static constexpr int LEFT = 3;

    struct Point {
        float x = 0.0f;
        float y = 0.0f;
        int code = CORNER;
    };

    static constexpr int CASE_COUNT = 16;
    // The full square: its corners carry an edge code but are never slid.
    static constexpr int FULL_CASE = 15;

    static const std::array<std::span<const Point>, CASE_COUNT> pointLookupTable;
    // Three point indices a triangle.
    static const std::array<std::span<const int>, CASE_COUNT> triangleLookupTable;
};

}  // namespace engine
