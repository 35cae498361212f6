#include "platform/terrain/LoopSimplifier.h"

#include <cmath>
#include <utility>
#include <vector>

namespace engine::terrain {
namespace {

// Squared distance of p from the chord a-b (from a when the chord is a point).
double ChordDistanceSquared(LatticePoint p, LatticePoint a, LatticePoint b) {
    const double length = DistanceSquared(a, b);
    if (length == 0.0) return DistanceSquared(p, a);
    const auto cross = static_cast<double>(Cross(a, b, p));
    return cross * cross / length;
}

// Marks the points of loop[first .. last] (indices taken modulo the size) that
// Douglas-Peucker keeps; the two ends are kept by the caller.
void MarkKept(const LatticeLoop& loop, std::size_t first, std::size_t last, double toleranceSquared,
              std::vector<char>& keep) {
    const std::size_t n = loop.size();
    std::vector<std::pair<std::size_t, std::size_t>> pending{{first, last}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        double farthest = toleranceSquared;
        std::size_t pick = from;
        for (std::size_t i = from + 1; i < to; ++i) {
            const double d = ChordDistanceSquared(loop[i % n], loop[from % n], loop[to % n]);
            if (d > farthest) {
                farthest = d;
                pick = i;
            }
        }
        if (pick == from) continue;
        keep[pick % n] = 1;
        pending.emplace_back(from, pick);
        pending.emplace_back(pick, to);
    }
}

}  // namespace

bool OnWindowEdge(LatticePoint p, const CellRect& window) {
    return p.x == 2 * window.x0 + 1 || p.x == 2 * window.x1 + 1 || p.y == 2 * window.y0 + 1 ||
           p.y == 2 * window.y1 + 1;
}

void RemoveCollinear(LatticeLoop& loop) {
    bool removed = true;
    while (removed && loop.size() >= 3) {
        removed = false;
        LatticeLoop kept;
        kept.reserve(loop.size());
        const std::size_t n = loop.size();
        for (std::size_t i = 0; i < n; ++i) {
            const LatticePoint previous = kept.empty() ? loop[(i + n - 1) % n] : kept.back();
            if (Cross(previous, loop[i], loop[(i + 1) % n]) == 0) {
                removed = true;
                continue;
            }
            kept.push_back(loop[i]);
        }
        loop = std::move(kept);
    }
    if (loop.size() < 3) loop.clear();
}

LatticeLoop SimplifyLoop(const LatticeLoop& traced, const CellRect& window,
                         const SimplifyOptions& options) {
    LatticeLoop loop = traced;
    RemoveCollinear(loop);
    const std::size_t n = loop.size();
    if (n == 0) return loop;

    // Pinned: points on the window's edge, and the first point inside next to
    // them, so the edge leaving the window runs in the direction the next
    // window's outline continues in (the ghost vertex a chain is joined by).
    std::vector<char> onEdge(n, 0);
    for (std::size_t i = 0; i < n; ++i) onEdge[i] = OnWindowEdge(loop[i], window) ? 1 : 0;
    std::vector<char> pinned(n, 0);
    std::vector<std::size_t> anchors;
    for (std::size_t i = 0; i < n; ++i) {
        if (onEdge[i] || onEdge[(i + 1) % n] || onEdge[(i + n - 1) % n]) {
            pinned[i] = 1;
            anchors.push_back(i);
        }
    }
    if (anchors.empty()) {
        // A loop clear of the window's edges: split it at its first point and
        // the point farthest from it.
        std::size_t farthest = 0;
        for (std::size_t i = 1; i < n; ++i) {
            if (DistanceSquared(loop[i], loop[0]) > DistanceSquared(loop[farthest], loop[0])) {
                farthest = i;
            }
        }
        anchors = {0, farthest};
    }
    std::vector<char> keep(n, 0);
    for (const std::size_t anchor : anchors) keep[anchor] = 1;
    const double toleranceSquared = options.tolerance * options.tolerance;
    for (std::size_t a = 0; a < anchors.size(); ++a) {
        const std::size_t from = anchors[a];
        const std::size_t to = a + 1 < anchors.size() ? anchors[a + 1] : anchors[0] + n;
        MarkKept(loop, from, to, toleranceSquared, keep);
    }

    // Keep the marked points, then let a point too close to the one before it
    // go unless it is pinned (then the unpinned neighbour goes instead).
    const double spacingSquared = options.minSpacing * options.minSpacing;
    LatticeLoop simplified;
    std::vector<char> simplifiedPinned;
    for (std::size_t i = 0; i < n; ++i) {
        if (!keep[i]) continue;
        if (!simplified.empty() && DistanceSquared(simplified.back(), loop[i]) < spacingSquared) {
            if (!pinned[i]) continue;
            if (!simplifiedPinned.back()) {
                simplified.pop_back();
                simplifiedPinned.pop_back();
            }
        }
        simplified.push_back(loop[i]);
        simplifiedPinned.push_back(pinned[i]);
    }
    while (simplified.size() > 1 &&
           DistanceSquared(simplified.back(), simplified.front()) < spacingSquared &&
           !simplifiedPinned.back()) {
        simplified.pop_back();
        simplifiedPinned.pop_back();
    }
    RemoveCollinear(simplified);
    return simplified;
}

}  // namespace engine::terrain
