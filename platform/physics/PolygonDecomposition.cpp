/*
 * Turns a list of points into convex counter-clockwise pieces. DecomposeIntoConvex cleans and
 * orients the list and returns it whole when it is already convex and small enough. Otherwise a
 * polygon without crossing edges is clipped into triangles, which are then merged pair by pair.
 * When clipping is ruled out or yields nothing, the convex hull stands in and `exact` is false.
 * The signed-area test in Cross underlies these steps, so they depend on the winding being settled
 * first.
 */
#include "platform/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Positive when b lies to the left of the line from o to a, zero when the three are in line; the
// size is twice the triangle's area. For o (0,0), a (1,0), b (0,1) it is 1.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Scales the collinearity tolerance to the polygon, so that big and small
// shapes are judged alike.
float Tolerance(std::span<const glm::vec2> points) {
    float extent = 0.0f;
    for (const glm::vec2& p : points) extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
    // Squared because Cross yields an area: an extent of 10 gives 1e-4. The inner floor keeps the
    // result above zero for tiny shapes.
    return 1e-6f * std::max(extent * extent, 1e-6f);
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a vertex that touches a
// candidate ear blocks it.
bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a counter-clockwise polygon; empty when it stalls (the
// polygon crosses itself).
std::vector<ConvexPiece> Triangulate(const std::vector<glm::vec2>& polygon, float tolerance) {
    std::vector<int> open(polygon.size());
    for (size_t i = 0; i < open.size(); ++i) open[i] = static_cast<int>(i);
    std::vector<ConvexPiece> triangles;
    size_t misses = 0;
    size_t i = 0;
    while (open.size() > 3) {
        const size_t n = open.size();
        const glm::vec2& a = polygon[open[(i + n - 1) % n]];
        const glm::vec2& b = polygon[open[i % n]];
        const glm::vec2& c = polygon[open[(i + 1) % n]];
        const float turn = Cross(a, b, c);
        bool ear = turn > tolerance;
        for (size_t k = 0; ear && k < n; ++k) {
            const glm::vec2& p = polygon[open[k]];
            // Compared by position, so another vertex lying exactly on a corner does not block the
            // ear either.
            if (p == a || p == b || p == c) continue;
            ear = !InTriangle(p, a, b, c);
        }
        if (ear || std::abs(turn) <= tolerance) {
            // A collinear vertex is dropped without a triangle.
            if (ear) triangles.push_back({a, b, c});
            // After the erase, i already names the next vertex, so it is not advanced here; the
            // modulo below wraps it when the last one went.
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(i % n));
            misses = 0;
        } else if (++misses > n) {
            // More misses in a row than open vertices means a full round found nothing to clip.
            return {};
        } else {
            ++i;
        }
        if (!open.empty()) i %= open.size();
    }
    // A flat remainder adds no triangle, so an entirely collinear polygon comes back empty.
    if (open.size() == 3 &&
        Cross(polygon[open[0]], polygon[open[1]], polygon[open[2]]) > tolerance) {
        triangles.push_back({polygon[open[0]], polygon[open[1]], polygon[open[2]]});
    }
    return triangles;
}

// The union of two counter-clockwise pieces that share the edge a->b of
// `first` (b->a of `second`), or empty when they share no edge.
ConvexPiece Merge(const ConvexPiece& first, const ConvexPiece& second) {
    const size_t n = first.size();
    const size_t m = second.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2& a = first[i];
        const glm::vec2& b = first[(i + 1) % n];
        for (size_t j = 0; j < m; ++j) {
            if (second[j] != b || second[(j + 1) % m] != a) continue;
            ConvexPiece merged;
            // Walk `first` from b round to a, then `second` from a round to b.
            for (size_t k = 0; k < n; ++k) merged.push_back(first[(i + 1 + k) % n]);
            // Starts at 2 because second[j] is b and the next one is a, both already copied. Two
            // triangles give 3 + 1 = 4 points.
            for (size_t k = 2; k < m; ++k) merged.push_back(second[(j + k) % m]);
            return merged;
        }
    }
    return {};
}

// The signs must differ strictly, so segments that merely touch or overlap in line do not count as
// crossing.
bool SegmentsCross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d) {
    const float d1 = Cross(a, b, c);
    const float d2 = Cross(a, b, d);
    const float d3 = Cross(c, d, a);
    const float d4 = Cross(c, d, b);
    return ((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) &&
           ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f));
}

// No two edges that are not neighbours cross (content polygons are small,
// so the quadratic test is cheap).
bool IsSimple(const std::vector<glm::vec2>& polygon) {
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            // The first and the last edge meet at point 0, so they are neighbours too.
            if (i == 0 && j == n - 1) continue;
            if (SegmentsCross(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n]))
                return false;
        }
    }
    return true;
}

// Sorts by x, then y, and builds the lower chain left to right and the upper one back. Points in
// line are dropped. Needs at least one point.
ConvexPiece ConvexHull(std::vector<glm::vec2> points) {
    std::sort(points.begin(), points.end(), [](const glm::vec2& a, const glm::vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    ConvexPiece hull(points.size() * 2);
    size_t k = 0;
    for (const glm::vec2& point : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], point) <= 0.0f) --k;
        hull[k++] = point;
    }
    // The bound `lower` keeps the upper chain from popping points of the finished lower one.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
        hull[k++] = points[i - 1];
    }
    // The walk ends on the point it began with, so the repeat is cut off.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

}  // namespace

float TwiceSignedArea(std::span<const glm::vec2> polygon) {
    float area = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - a.y * b.x;
    }
    return area;
}

bool IsConvex(std::span<const glm::vec2> counterClockwise) {
    const size_t n = counterClockwise.size();
    const float tolerance = Tolerance(counterClockwise);
    for (size_t i = 0; i < n; ++i) {
        if (Cross(counterClockwise[i], counterClockwise[(i + 1) % n],
                  counterClockwise[(i + 2) % n]) < -tolerance) {
            return false;
        }
    }
    return true;
}

Decomposition DecomposeIntoConvex(std::span<const glm::vec2> polygon, size_t maxVertices) {
    std::vector<glm::vec2> points;
    for (const glm::vec2& p : polygon) {
        // Repeated neighbours would make edges of no length; the loop below also drops a closing
        // point equal to the first.
        if (points.empty() || points.back() != p) points.push_back(p);
    }
    while (points.size() > 1 && points.front() == points.back()) points.pop_back();
    // Nothing is left to build from: no pieces, with `exact` still true.
    if (points.size() < 3) return {};
    if (TwiceSignedArea(points) < 0.0f) std::reverse(points.begin(), points.end());
    if (points.size() <= maxVertices && IsConvex(points)) return {{points}, true};

    std::vector<ConvexPiece> pieces;
    if (IsSimple(points)) pieces = Triangulate(points, Tolerance(points));
    if (pieces.empty()) {
        ConvexPiece hull = ConvexHull(points);
        // Any subset of hull points in order is still convex, but covers less than the hull.
        if (hull.size() > maxVertices) hull.resize(maxVertices);
        return {{hull}, false};
    }
    // Greedy merging; pieces are few, so the quadratic search is cheap.
    for (bool merged = true; merged;) {
        // Each merge erases a piece, which shifts the indices, so the search restarts; it ends
        // after a pass without a merge.
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                // The two corners of the shared edge count once: 3 + 3 - 2 = 4.
                if (pieces[i].size() + pieces[j].size() - 2 > maxVertices) continue;
                ConvexPiece joined = Merge(pieces[i], pieces[j]);
                if (joined.empty() || !IsConvex(joined)) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
    return {pieces, true};
}

}  // namespace engine
