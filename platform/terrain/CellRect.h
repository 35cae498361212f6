#pragma once
// A rectangle of mask cells, half-open: x in [x0, x1), y in [y0, y1). Stamps
// report the cells they changed as one, and everything downstream (texture
// upload, collider rebuild, split search) works on that rectangle only.

#include <algorithm>

namespace engine::terrain {

struct CellRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }

    // The smallest rectangle covering both; an empty rectangle adds nothing.
    CellRect Union(const CellRect& other) const {
        if (Empty()) return other;
        if (other.Empty()) return *this;
        return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1),
                std::max(y1, other.y1)};
    }

    CellRect Intersect(const CellRect& other) const {
        CellRect result{std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1),
                        std::min(y1, other.y1)};
        return result.Empty() ? CellRect{} : result;
    }

    // Grown by `cells` on every side.
    CellRect Expand(int cells) const {
        return Empty() ? CellRect{} : CellRect{x0 - cells, y0 - cells, x1 + cells, y1 + cells};
    }

    bool operator==(const CellRect&) const = default;
};

}  // namespace engine::terrain
