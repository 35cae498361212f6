/*
 * Triangles are made in two stages. The holes are first spliced one at a time into a single
 * growing loop, and ears are then cut from that loop through a ring of previous/next links. Each
 * triangle stores positions in the joined boundary, so the boundary is returned with the triangles
 * and must not be reordered afterwards. A hole or remainder that cannot be handled is logged and
 * clears `complete`, while the triangles found are still returned.
 */
#include "platform/terrain/EarClipper.h"

#include <algorithm>
#include <numeric>

#include "platform/log/Log.h"
#include "platform/terrain/LoopCrossings.h"

namespace engine::terrain {
namespace {

LatticePoint Minus(LatticePoint a, LatticePoint b) {
    return {a.x - b.x, a.y - b.y};
}

// Positive when v points counter-clockwise of u: (1, 0) and (0, 1) give 1. The factors are widened
// before multiplying, since a product such as 50000 * 50000 no longer fits in 32 bits.
std::int64_t CrossOf(LatticePoint u, LatticePoint v) {
    return static_cast<std::int64_t>(u.x) * v.y - static_cast<std::int64_t>(u.y) * v.x;
}

// Whether direction d leaves vertex v (between `previous` and `next`, the
// inside on the left) strictly into the inside.
bool IntoInside(LatticePoint previous, LatticePoint v, LatticePoint next, LatticePoint d) {
    const LatticePoint out = Minus(next, v);
    const LatticePoint back = Minus(previous, v);
    // At a convex corner d must lie strictly between both edges. With previous (0, 2), v (0, 0)
    // and next (2, 0), d = (1, 1) gives 2 and 2 and passes, while d = (1, 0) runs along an edge
    // and gives 0.
    if (CrossOf(out, back) > 0) return CrossOf(out, d) > 0 && CrossOf(d, back) > 0;
    // At a reflex or straight corner the outside is the smaller wedge, so d is tested against that
    // one instead, its two edges counting as outside.
    return !(CrossOf(back, d) >= 0 && CrossOf(d, out) >= 0);
}

bool CrossesAnyEdge(LatticePoint from, LatticePoint to, const LatticeLoop& loop) {
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const LatticePoint a = loop[j];
        const LatticePoint b = loop[i];
        // Edges ending at either end of the bridge always touch it there. The match is by
        // position, not index, because earlier bridges leave the same point in the boundary more
        // than once.
        if (a == from || a == to || b == from || b == to) continue;
        if (SegmentsMeet(from, to, a, b)) return true;
    }
    return false;
}

// Joins `hole` into `boundary` with a bridge from the hole's rightmost point
// to the nearest boundary point it can see; false when there is none.
bool BridgeHole(LatticeLoop& boundary, const LatticeLoop& hole,
                const std::vector<LatticeLoop>& otherHoles) {
    const std::size_t m =
        static_cast<std::size_t>(std::max_element(hole.begin(), hole.end(),
                                                  [](LatticePoint a, LatticePoint b) {
                                                      return a.x < b.x || (a.x == b.x && a.y < b.y);
                                                  }) -
                                 hole.begin());
    const LatticePoint from = hole[m];
    const LatticePoint fromPrevious = hole[(m + hole.size() - 1) % hole.size()];
    const LatticePoint fromNext = hole[(m + 1) % hole.size()];

    std::vector<std::size_t> order(boundary.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return DistanceSquared(boundary[a], from) < DistanceSquared(boundary[b], from);
    });
    const std::size_t n = boundary.size();
    for (const std::size_t k : order) {
        const LatticePoint to = boundary[k];
        if (!IntoInside(boundary[(k + n - 1) % n], to, boundary[(k + 1) % n], Minus(from, to)) ||
            !IntoInside(fromPrevious, from, fromNext, Minus(to, from)) ||
            CrossesAnyEdge(from, to, boundary) || CrossesAnyEdge(from, to, hole) ||
            std::any_of(otherHoles.begin(), otherHoles.end(), [&](const LatticeLoop& other) {
                return CrossesAnyEdge(from, to, other);
            })) {
            continue;
        }
        // The splice is boundary[0..k], the whole hole from m round to m again, then
        // boundary[k..]. Both bridge ends thus appear twice, and the loop grows by the hole's size
        // plus 2: a square with a square hole becomes 4 + 4 + 2 = 10 points.
        LatticeLoop joined(boundary.begin(), boundary.begin() + static_cast<long>(k) + 1);
        for (std::size_t i = 0; i <= hole.size(); ++i)
            joined.push_back(hole[(m + i) % hole.size()]);
        joined.insert(joined.end(), boundary.begin() + static_cast<long>(k), boundary.end());
        boundary = std::move(joined);
        return true;
    }
    return false;
}

// Whether p lies inside or on the counter-clockwise triangle a, b, c.
bool InTriangle(LatticePoint a, LatticePoint b, LatticePoint c, LatticePoint p) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

Triangulation Triangulate(const LatticeLoop& outer, const std::vector<LatticeLoop>& holes) {
    Triangulation result;
    result.boundary = outer;

    // Bridge the holes from the right, so a later bridge never has to cross an
    // earlier hole to reach the boundary.
    std::vector<LatticeLoop> pending = holes;
    auto rightmost = [](const LatticeLoop& loop) {
        return std::max_element(loop.begin(), loop.end(),
                                [](LatticePoint a, LatticePoint b) { return a.x < b.x; })
            ->x;
    };
    std::sort(pending.begin(), pending.end(), [&](const LatticeLoop& a, const LatticeLoop& b) {
        return rightmost(a) > rightmost(b);
    });
    while (!pending.empty()) {
        // Taken out of `pending` first, so that BridgeHole tests the bridge against the other
        // waiting holes only; those already joined are tested as part of the boundary.
        const LatticeLoop hole = std::move(pending.front());
        pending.erase(pending.begin());
        if (hole.size() < 3 || !BridgeHole(result.boundary, hole, pending)) {
            engine::log::Warning("terrain piece hole of {} points could not be bridged; filled",
                                 hole.size());
            result.complete = false;
        }
    }

    // Ear clipping over a ring of indices.
    const int n = static_cast<int>(result.boundary.size());
    const LatticeLoop& points = result.boundary;
    std::vector<int> previous(n);
    std::vector<int> next(n);
    for (int i = 0; i < n; ++i) {
        previous[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    auto isEar = [&](int i) {
        const LatticePoint a = points[previous[i]];
        const LatticePoint b = points[i];
        const LatticePoint c = points[next[i]];
        // A reflex or straight corner has no triangle on the inside.
        if (Cross(a, b, c) <= 0) return false;
        for (int j = next[next[i]]; j != previous[i]; j = next[j]) {
            const LatticePoint p = points[j];
            // The twin of a corner left by a bridge sits exactly on the triangle, and InTriangle
            // counts the border as inside, so without this skip it would block valid ears.
            if (p == a || p == b || p == c) continue;
            // Only a vertex that is not convex can lie inside an ear.
            if (Cross(points[previous[j]], p, points[next[j]]) > 0) continue;
            if (InTriangle(a, b, c, p)) return false;
        }
        return true;
    };

    int remaining = n;
    int current = 0;
    int sinceLastClip = 0;
    // The count restarts at each clip, so the loop ends once a full turn round the remaining
    // vertices finds nothing to remove.
    while (remaining > 3 && sinceLastClip < remaining) {
        const int before = previous[current];
        const int after = next[current];
        const std::int64_t turn = Cross(points[before], points[current], points[after]);
        if (turn == 0 || isEar(current)) {
            // A straight vertex goes without a triangle: it covers no area.
            if (turn != 0) result.triangles.push_back({before, current, after});
            next[before] = after;
            previous[after] = before;
            --remaining;
            sinceLastClip = 0;
            // Stepping back retests the vertex whose corner the clip has just changed; it may have
            // become an ear or gone straight.
            current = before;
            continue;
        }
        current = after;
        ++sinceLastClip;
    }
    if (remaining == 3) {
        const int b = next[current];
        // The last three vertices may lie on one line, in which case they cover no area and are
        // left out without clearing `complete`. With no straight vertices dropped, n points give n
        // - 2 triangles, so the 10 points of a square with a square hole give 8.
        if (Cross(points[current], points[b], points[next[b]]) > 0) {
            result.triangles.push_back({current, b, next[b]});
        }
    } else if (remaining > 3) {
        engine::log::Warning("terrain piece of {} points could not be fully triangulated", n);
        result.complete = false;
    }
    return result;
}

}  // namespace engine::terrain
