#pragma once
// Outlines are built on a lattice of half cells: cell (x, y) spans lattice
// points 2x..2x+2 and 2y..2y+2, so cell corners, cell centres and the
// midpoints marching squares cuts through are all whole numbers. Keeping the
// geometry in integers makes every orientation and crossing test exact, which
// is what keeps the loops handed to Box2D free of crossings.

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine::terrain {

struct LatticePoint {
    int x = 0;
    int y = 0;

    bool operator==(const LatticePoint&) const = default;
};

// A closed loop: the last point connects back to the first, which is not repeated.
using LatticeLoop = std::vector<LatticePoint>;

// Lattice units per cell.
inline constexpr int LATTICE_PER_CELL = 2;

inline std::int64_t Cross(LatticePoint o, LatticePoint a, LatticePoint b) {
    return static_cast<std::int64_t>(a.x - o.x) * (b.y - o.y) -
           static_cast<std::int64_t>(a.y - o.y) * (b.x - o.x);
}

inline std::int64_t DistanceSquared(LatticePoint a, LatticePoint b) {
    const std::int64_t dx = a.x - b.x;
    const std::int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Twice the signed area, positive for a counter-clockwise loop.
inline std::int64_t TwiceSignedArea(const LatticeLoop& loop) {
    std::int64_t sum = 0;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        sum += static_cast<std::int64_t>(loop[j].x) * loop[i].y -
               static_cast<std::int64_t>(loop[i].x) * loop[j].y;
    }
    return sum;
}

// Area of a loop in cells (lattice area / 4), signed as TwiceSignedArea.
inline double AreaInCells(const LatticeLoop& loop) {
    return loop.empty() ? 0.0 : static_cast<double>(TwiceSignedArea(loop)) / 8.0;
}

// A lattice point in cell units from the grid's corner.
inline glm::vec2 ToCellSpace(LatticePoint p) {
    return {static_cast<float>(p.x) / LATTICE_PER_CELL, static_cast<float>(p.y) / LATTICE_PER_CELL};
}

}  // namespace engine::terrain
