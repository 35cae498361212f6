/*
 * Segment tests are built from the signs of exact integer cross products, and the loop check runs
 * them over the edges of all loops at once. Those edges go into one list sorted by their left end,
 * so each is compared only with edges whose x range overlaps its own. A hit marks the loops of
 * both edges, which may be the same loop.
 */
#include "platform/terrain/LoopCrossings.h"

#include <algorithm>

namespace engine::terrain {
namespace {

int Sign(std::int64_t value) {
    return (value > 0) - (value < 0);
}

// Whether p, known to be on the line through a and b, lies on the segment.
bool WithinBox(LatticePoint a, LatticePoint b, LatticePoint p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

}  // namespace

bool SegmentsMeet(LatticePoint a, LatticePoint b, LatticePoint c, LatticePoint d) {
    const int d1 = Sign(Cross(c, d, a));
    const int d2 = Sign(Cross(c, d, b));
    const int d3 = Sign(Cross(a, b, c));
    const int d4 = Sign(Cross(a, b, d));
    // Only signs are multiplied, so the products cannot overflow. Both being negative means each
    // segment has its ends on opposite sides of the other.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    // What remains is touching or overlapping, where an end lies on the other segment. For
    // (0,0)-(4,0) and (2,0)-(2,3), d3 is 0 and (2,0) is within the first segment's box, so they
    // meet.
    return (d1 == 0 && WithinBox(c, d, a)) || (d2 == 0 && WithinBox(c, d, b)) ||
           (d3 == 0 && WithinBox(a, b, c)) || (d4 == 0 && WithinBox(a, b, d));
}

namespace {

struct Edge {
    LatticePoint a;
    LatticePoint b;
    int minX;
    int maxX;
    int minY;
    int maxY;
    int loop;
    int index;  // position of `a` in its loop
};

bool Adjacent(const Edge& e, const Edge& f, const std::vector<LatticeLoop>& loops) {
    if (e.loop != f.loop) return false;
    const int n = static_cast<int>(loops[e.loop].size());
    // Neighbours in a loop share an end and would always count as touching. The modulo pairs the
    // last edge with the first; in a triangle every pair is adjacent.
    return (e.index + 1) % n == f.index || (f.index + 1) % n == e.index;
}

}  // namespace

std::vector<char> LoopsThatCross(const std::vector<LatticeLoop>& loops) {
    std::vector<Edge> edges;
    for (int l = 0; l < static_cast<int>(loops.size()); ++l) {
        const LatticeLoop& loop = loops[l];
        for (int i = 0; i < static_cast<int>(loop.size()); ++i) {
            const LatticePoint a = loop[i];
            const LatticePoint b = loop[(i + 1) % loop.size()];
            edges.push_back({a, b, std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y),
                             std::max(a.y, b.y), l, i});
        }
    }
    std::sort(edges.begin(), edges.end(),
              [](const Edge& e, const Edge& f) { return e.minX < f.minX; });
    std::vector<char> crossing(loops.size(), 0);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        // The sort lets the scan stop at the first edge starting right of e: with e.maxX = 4, an
        // edge starting at 4 is still tested, since touching counts, and one starting at 5 ends
        // the scan.
        for (std::size_t j = i + 1; j < edges.size() && edges[j].minX <= e.maxX; ++j) {
            const Edge& f = edges[j];
            if (f.maxY < e.minY || f.minY > e.maxY || Adjacent(e, f, loops)) continue;
            if (SegmentsMeet(e.a, e.b, f.a, f.b)) {
                crossing[e.loop] = 1;
                crossing[f.loop] = 1;
            }
        }
    }
    return crossing;
}

}  // namespace engine::terrain
