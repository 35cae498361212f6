/*
 * Maps each collider shape into the body's frame, checks it against Box2D's limits there and
 * appends the result to m_shapes. Checks run after the mapping, so they judge the size the body
 * will really have, not the local one. Boxes and the pieces of polygons end in AddConvex; edges
 * and chains first go through Weld. Refuse only logs, so a method that must add nothing returns
 * right after calling it.
 */
#include "platform/physics/ShapeBuilder.h"

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/log/Log.h"
#include "platform/physics/PolygonDecomposition.h"

namespace engine {

namespace {
// Box2D welds polygon points closer than half a slop and asserts on chains
// with points closer than one; areas below this are degenerate for it.
constexpr float MIN_AREA = b2_linearSlop * b2_linearSlop;
}  // namespace

std::vector<glm::vec2> ShapeBuilder::ToBody(std::span<const glm::vec2> points) const {
    std::vector<glm::vec2> out;
    out.reserve(points.size());
    for (const glm::vec2& p : points) out.push_back(m_toBody.Apply(p));
    return out;
}

std::vector<b2Vec2> ShapeBuilder::ToB2Points(std::span<const glm::vec2> points) {
    std::vector<b2Vec2> out;
    out.reserve(points.size());
    for (const glm::vec2& p : points) out.push_back(ToB2(p));
    return out;
}

void ShapeBuilder::Refuse(const std::string& what) const {
    log::Error("physics: collider on \"{}\" has {}; it is left out", m_owner, what);
}

void ShapeBuilder::AddCircle(const glm::vec2& center, float radius) {
    // A Box2D circle has a single radius, so one factor stands for both axes even when the object
    // is scaled unevenly.
    const float scaled = radius * m_toBody.MaxScale();
    // Written as a negated comparison so that a NaN radius is refused as well.
    if (!(scaled > b2_linearSlop)) return Refuse("a circle radius too small to collide");
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_p = ToB2(m_toBody.Apply(center));
    circle->m_radius = scaled;
    m_shapes.push_back(std::move(circle));
}

void ShapeBuilder::AddBox(const glm::vec2& center, const glm::vec2& size, float edgeRadius) {
    const glm::vec2 h = size * 0.5f;
    const glm::vec2 corners[] = {center + glm::vec2(-h.x, -h.y), center + glm::vec2(h.x, -h.y),
                                 center + glm::vec2(h.x, h.y), center + glm::vec2(-h.x, h.y)};
    // The corners are mapped one by one, so a turned or skewed box still fits its object. The
    // radius grows the polygon outwards: at scale 1 a box 2 wide with edgeRadius 0.1 reaches 1.1
    // from its centre, plus Box2D's own skin. A negative edgeRadius counts as 0.
    AddConvex(ToBody(corners), b2_polygonRadius + std::max(edgeRadius, 0.0f) * m_toBody.MaxScale());
}

void ShapeBuilder::AddConvex(std::span<const glm::vec2> points, float radius) {
    // The absolute value accepts either winding, since a mirroring transform reverses it; Box2D's
    // Set orders the hull itself. Callers must keep to b2_maxPolygonVertices points, as Set
    // asserts on more.
    if (points.size() < 3 || std::abs(TwiceSignedArea(points)) * 0.5f <= MIN_AREA) {
        return Refuse("a shape too small to collide");
    }
    const std::vector<b2Vec2> vertices = ToB2Points(points);
    auto polygon = std::make_unique<b2PolygonShape>();
    polygon->Set(vertices.data(), static_cast<int32>(vertices.size()));
    // Set leaves the radius alone, so the rounding has to be written here.
    polygon->m_radius = radius;
    m_shapes.push_back(std::move(polygon));
}

void ShapeBuilder::AddPolygon(std::span<const glm::vec2> points) {
    if (points.size() < 3) return Refuse("a polygon with fewer than 3 points");
    // Splitting the mapped points lets AddConvex judge each piece at its final size; a sliver may
    // be refused while its neighbours are kept.
    const Decomposition split = DecomposeIntoConvex(ToBody(points), b2_maxPolygonVertices);
    if (!split.exact) Refuse("a polygon that crosses itself (its convex hull is used)");
    for (const ConvexPiece& piece : split.pieces) AddConvex(piece, b2_polygonRadius);
}

std::vector<b2Vec2> ShapeBuilder::Weld(std::span<const glm::vec2> points, bool loop) {
    // Twice the slop Box2D asserts on, so rounding cannot bring a pair back under it.
    constexpr float MIN_GAP = 2.0f * b2_linearSlop;
    std::vector<glm::vec2> welded;
    for (const glm::vec2& p : points) {
        // Measured from the last point kept, not the last one read, so a run of tiny steps cannot
        // vanish whole. With a gap of 0.01, x = 0, 0.006, 0.012 keeps 0 and 0.012.
        if (welded.empty() || glm::distance(welded.back(), p) > MIN_GAP) welded.push_back(p);
    }
    // In a loop the last point is also the first one's neighbour. This drops a repeated closing
    // point, and any before it that are still too near the start.
    while (loop && welded.size() > 1 && glm::distance(welded.front(), welded.back()) <= MIN_GAP) {
        welded.pop_back();
    }
    return ToB2Points(welded);
}

void ShapeBuilder::AddEdges(std::span<const glm::vec2> points) {
    const std::vector<b2Vec2> welded = Weld(ToBody(points), false);
    if (welded.size() < 2) return Refuse("an edge with fewer than 2 distinct points");
    for (size_t i = 0; i + 1 < welded.size(); ++i) {
        auto edge = std::make_unique<b2EdgeShape>();
        edge->SetTwoSided(welded[i], welded[i + 1]);
        m_shapes.push_back(std::move(edge));
    }
}

void ShapeBuilder::AddChain(std::span<const glm::vec2> points, ChainEnds ends) {
    const bool loop = ends == ChainEnds::Loop;
    const std::vector<b2Vec2> welded = Weld(ToBody(points), loop);
    if (welded.size() < (loop ? 3u : 2u)) return Refuse("a chain with too few distinct points");
    auto chain = std::make_unique<b2ChainShape>();
    const auto count = static_cast<int32>(welded.size());
    if (loop) {
        // CreateLoop adds the closing segment itself and copies the vertices, so the local vector
        // may go.
        chain->CreateLoop(welded.data(), count);
    } else {
        // The ghost vertices continue the end segments straight on.
        const b2Vec2 before = 2.0f * welded[0] - welded[1];
        // For an end segment from (1, 0) to (1, 1) this gives (1, 2).
        const b2Vec2 after = 2.0f * welded[count - 1] - welded[count - 2];
        chain->CreateChain(welded.data(), count, before, after);
    }
    m_shapes.push_back(std::move(chain));
}

}  // namespace engine
