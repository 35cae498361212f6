#pragma once
// Small helpers shared by the terrain tests: a Box2D world with a ground body,
// reading chain loops back out of fixtures, and plain geometry checks written
// independently of the code under test.

#include <box2d/box2d.h>

#include <cmath>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/terrain/TerrainCollider.h"
#include "platform/terrain/TerrainMask.h"

namespace engine::terrain::test {

inline constexpr float STEP = 0.02f;
// Terrain resolution of the tests' masks.
inline constexpr float CELLS_PER_UNIT = 32.0f;

struct PhysicsWorld {
    b2World world{b2Vec2(0.0f, -10.0f)};
    b2Body* ground = nullptr;

    PhysicsWorld() {
        b2BodyDef def;
        ground = world.CreateBody(&def);
    }
    void Step(int steps) {
        for (int i = 0; i < steps; ++i) world.Step(STEP, 8, 3);
    }
    b2Body* DropCircle(b2Vec2 position, float radius) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = position;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = radius;
        body->CreateFixture(&shape, 1.0f);
        return body;
    }
};

using Loop = std::vector<b2Vec2>;

// A chain fixture read back: its vertices in world coordinates (a loop's
// closing vertex left out) and, for an open chain, its ghost vertices.
struct Chain {
    Loop points;
    bool closed = false;
    b2Vec2 before{0.0f, 0.0f};
    b2Vec2 after{0.0f, 0.0f};
};

inline std::vector<Chain> ChunkChains(const TerrainCollider& collider, int column, int row) {
    std::vector<Chain> chains;
    for (const b2Fixture* fixture : collider.ChunkFixtures(column, row)) {
        const auto* shape = static_cast<const b2ChainShape*>(fixture->GetShape());
        const b2Body* body = fixture->GetBody();
        Chain chain;
        chain.closed = shape->m_vertices[0] == shape->m_vertices[shape->m_count - 1];
        for (int i = 0; i < shape->m_count - (chain.closed ? 1 : 0); ++i) {
            chain.points.push_back(body->GetWorldPoint(shape->m_vertices[i]));
        }
        chain.before = body->GetWorldPoint(shape->m_prevVertex);
        chain.after = body->GetWorldPoint(shape->m_nextVertex);
        chains.push_back(chain);
    }
    return chains;
}

inline double SignedArea(const Loop& loop) {
    double sum = 0.0;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        sum +=
            static_cast<double>(loop[j].x) * loop[i].y - static_cast<double>(loop[i].x) * loop[j].y;
    }
    return sum / 2.0;
}

inline double Orientation(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return static_cast<double>(a.x - o.x) * (b.y - o.y) -
           static_cast<double>(a.y - o.y) * (b.x - o.x);
}

// Whether two segments share a point (touching counts).
inline bool SegmentsTouch(b2Vec2 a, b2Vec2 b, b2Vec2 c, b2Vec2 d) {
    const double d1 = Orientation(c, d, a);
    const double d2 = Orientation(c, d, b);
    const double d3 = Orientation(a, b, c);
    const double d4 = Orientation(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    auto onSegment = [](b2Vec2 p, b2Vec2 q, b2Vec2 r, double orientation) {
        return orientation == 0.0 && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
               std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    return onSegment(c, d, a, d1) || onSegment(c, d, b, d2) || onSegment(a, b, c, d3) ||
           onSegment(a, b, d, d4);
}

// The number of pairs of non-neighbouring edges that touch, across all loops.
inline int TouchingEdgePairs(const std::vector<Loop>& loops) {
    struct Edge {
        b2Vec2 a, b;
        std::size_t loop, index;
    };
    std::vector<Edge> edges;
    for (std::size_t l = 0; l < loops.size(); ++l) {
        for (std::size_t i = 0; i < loops[l].size(); ++i) {
            edges.push_back({loops[l][i], loops[l][(i + 1) % loops[l].size()], l, i});
        }
    }
    int touching = 0;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            const Edge& e = edges[i];
            const Edge& f = edges[j];
            const std::size_t n = loops[e.loop].size();
            if (e.loop == f.loop &&
                ((e.index + 1) % n == f.index || (f.index + 1) % n == e.index)) {
                continue;
            }
            if (SegmentsTouch(e.a, e.b, f.a, f.b)) ++touching;
        }
    }
    return touching;
}

// Cell sides between a solid cell and an empty one (or the outside).
inline int BoundarySides(const TerrainMask& mask) {
    int sides = 0;
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            if (!mask.IsSolid(x, y)) continue;
            sides += !mask.IsSolid(x + 1, y) + !mask.IsSolid(x - 1, y) + !mask.IsSolid(x, y + 1) +
                     !mask.IsSolid(x, y - 1);
        }
    }
    return sides;
}

}  // namespace engine::terrain::test
