#include "platform/terrain/OutlinePaths.h"

#include <array>
#include <cassert>

#include "platform/terrain/OutlineTracer.h"

namespace engine::terrain {
namespace {

struct WindowLines {
    int left;
    int right;
    int bottom;
    int top;

    explicit WindowLines(const CellRect& window)
        : left(2 * window.x0 + 1),
          right(2 * window.x1 + 1),
          bottom(2 * window.y0 + 1),
          top(2 * window.y1 + 1) {}

    // Whether a-b runs along one of the window's edges.
    bool AlongEdge(LatticePoint a, LatticePoint b) const {
        return (a.x == b.x && (a.x == left || a.x == right)) ||
               (a.y == b.y && (a.y == bottom || a.y == top));
    }
};

// The outline's neighbour of `p`, a point where it crosses the window's edge:
// the other end of the segment through `p` in the square just outside.
// `incoming` asks for the segment that ends at `p`, else the one leaving it.
LatticePoint AcrossEdge(const SolidGrid& grid, const WindowLines& lines, LatticePoint p,
                        bool incoming) {
    int sx = (p.x - 2) / 2;
    int sy = (p.y - 2) / 2;
    if (p.x == lines.right) sx = (lines.right - 1) / 2;
    if (p.x == lines.left) sx = (lines.left - 1) / 2 - 1;
    if (p.y == lines.top) sy = (lines.top - 1) / 2;
    if (p.y == lines.bottom) sy = (lines.bottom - 1) / 2 - 1;
    std::array<std::array<LatticePoint, 2>, 2> segments;
    const int count = OutlineTracer::SquareSegments(grid, sx, sy, segments);
    for (int i = 0; i < count; ++i) {
        if (incoming && segments[i][1] == p) return segments[i][0];
        if (!incoming && segments[i][0] == p) return segments[i][1];
    }
    assert(false && "an outline crossing a window's edge does not continue outside it");
    return p;
}

}  // namespace

std::vector<OutlinePath> SplitAtWindowEdges(const std::vector<LatticeLoop>& loops,
                                            const SolidGrid& grid, const CellRect& window) {
    const WindowLines lines(window);
    std::vector<OutlinePath> paths;
    for (const LatticeLoop& loop : loops) {
        const std::size_t n = loop.size();
        auto alongEdge = [&](std::size_t i) {
            return lines.AlongEdge(loop[i % n], loop[(i + 1) % n]);
        };
        std::size_t first = 0;
        while (first < n && !alongEdge(first)) ++first;
        if (first == n) {
            paths.push_back({loop, true, {}, {}});
            continue;
        }
        // Walk once round from the first edge along the window's edge; every
        // run of other edges is a stretch of surface.
        OutlinePath path{{}, false, {}, {}};
        for (std::size_t k = first + 1; k <= first + n; ++k) {
            if (!alongEdge(k)) {
                if (path.points.empty()) path.points.push_back(loop[k % n]);
                path.points.push_back(loop[(k + 1) % n]);
                continue;
            }
            if (path.points.empty()) continue;
            path.before = AcrossEdge(grid, lines, path.points.front(), true);
            path.after = AcrossEdge(grid, lines, path.points.back(), false);
            paths.push_back(std::move(path));
            path = {{}, false, {}, {}};
        }
    }
    return paths;
}

}  // namespace engine::terrain
