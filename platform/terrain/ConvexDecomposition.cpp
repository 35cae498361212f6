#include "platform/terrain/ConvexDecomposition.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "platform/terrain/EarClipper.h"
#include "platform/terrain/LoopSimplifier.h"

namespace engine::terrain {
namespace {

using Piece = std::vector<int>;  // indices into the bridged boundary, counter-clockwise

// The piece that joins `a` and `b` across their shared edge from..to (`a`
// runs from -> to, `b` to -> from), when it is convex with at most
// `maxVertices` corners.
std::optional<Piece> Merge(const Piece& a, const Piece& b, int from, int to,
                           const LatticeLoop& points, int maxVertices) {
    auto rotatedToStart = [](const Piece& piece, int start) {
        Piece rotated(piece);
        std::rotate(rotated.begin(), std::find(rotated.begin(), rotated.end(), start),
                    rotated.end());
        return rotated;
    };
    // a from `to` round to `from`, then b's corners between `from` and `to`.
    Piece merged = rotatedToStart(a, to);
    const Piece fromB = rotatedToStart(b, from);
    merged.insert(merged.end(), fromB.begin() + 1, fromB.end() - 1);

    const std::size_t n = merged.size();
    int corners = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t turn =
            Cross(points[merged[(i + n - 1) % n]], points[merged[i]], points[merged[(i + 1) % n]]);
        if (turn < 0) return std::nullopt;
        if (turn > 0) ++corners;
        // The two ends of a bridge lie on one point; a piece holding both is not simple.
        for (std::size_t j = i + 1; j < n; ++j) {
            if (points[merged[i]] == points[merged[j]]) return std::nullopt;
        }
    }
    if (corners > maxVertices) return std::nullopt;
    return merged;
}

}  // namespace

ConvexDecomposition DecomposeConvex(const LatticeLoop& outer, const std::vector<LatticeLoop>& holes,
                                    int maxVertices) {
    const Triangulation triangulation = Triangulate(outer, holes);
    const LatticeLoop& points = triangulation.boundary;

    std::vector<Piece> pieces;
    std::vector<char> alive;
    std::map<std::pair<int, int>, int> owner;  // directed edge -> piece holding it
    for (const auto& triangle : triangulation.triangles) {
        const int id = static_cast<int>(pieces.size());
        pieces.push_back({triangle[0], triangle[1], triangle[2]});
        alive.push_back(1);
        for (int i = 0; i < 3; ++i) owner[{triangle[i], triangle[(i + 1) % 3]}] = id;
    }

    // Drop diagonals while anything merges; the longest ones first, since
    // they join the largest pieces.
    std::vector<std::pair<int, int>> diagonals;
    for (const auto& [edge, id] : owner) {
        if (edge.first < edge.second && owner.count({edge.second, edge.first}) != 0) {
            diagonals.push_back(edge);
        }
    }
    auto length = [&](const std::pair<int, int>& edge) {
        const LatticePoint a = points[edge.first];
        const LatticePoint b = points[edge.second];
        return static_cast<std::int64_t>(a.x - b.x) * (a.x - b.x) +
               static_cast<std::int64_t>(a.y - b.y) * (a.y - b.y);
    };
    std::stable_sort(diagonals.begin(), diagonals.end(),
                     [&](const auto& a, const auto& b) { return length(a) > length(b); });
    for (const auto& [from, to] : diagonals) {
        const auto forward = owner.find({from, to});
        const auto backward = owner.find({to, from});
        if (forward == owner.end() || backward == owner.end()) continue;
        const int a = forward->second;
        const int b = backward->second;
        if (a == b) continue;
        std::optional<Piece> merged = Merge(pieces[a], pieces[b], from, to, points, maxVertices);
        if (!merged) continue;
        owner.erase({from, to});
        owner.erase({to, from});
        for (std::size_t i = 0; i < pieces[b].size(); ++i) {
            const auto edge = std::make_pair(pieces[b][i], pieces[b][(i + 1) % pieces[b].size()]);
            if (auto it = owner.find(edge); it != owner.end()) it->second = a;
        }
        pieces[a] = std::move(*merged);
        alive[b] = 0;
    }

    ConvexDecomposition result;
    result.complete = triangulation.complete;
    for (std::size_t id = 0; id < pieces.size(); ++id) {
        if (!alive[id]) continue;
        LatticeLoop polygon;
        for (const int index : pieces[id]) polygon.push_back(points[index]);
        RemoveCollinear(polygon);
        if (!polygon.empty()) result.polygons.push_back(std::move(polygon));
    }
    return result;
}

}  // namespace engine::terrain
