#pragma once
// Turns a collider's shape, given in its object's local space, into Box2D
// shapes in the frame of the body it joins. Shapes Box2D would reject (or
// assert on) are refused here with a logged line naming the object, so bad
// content cannot stop the game.

#include <box2d/b2_shape.h>

#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/physics/BodyPose.h"

namespace engine {

class ShapeBuilder {
public:
    // `owner` names the collider's object in logged lines.
    ShapeBuilder(const Affine2D& toBody, std::string owner)
        : m_toBody(toBody), m_owner(std::move(owner)) {}

    void AddCircle(const glm::vec2& center, float radius);
    // An axis-aligned box in local space, rounded by `edgeRadius`.
    void AddBox(const glm::vec2& center, const glm::vec2& size, float edgeRadius);
    // Any simple polygon; split into convex pieces when it needs to be.
    void AddPolygon(std::span<const glm::vec2> points);
    // Two-sided segments between consecutive points.
    void AddEdges(std::span<const glm::vec2> points);
    enum class ChainEnds { Open, Loop };
    // A one-sided Box2D chain: solid on the right of its direction of travel
    // (a counter-clockwise loop collides from outside).
    void AddChain(std::span<const glm::vec2> points, ChainEnds ends);

    std::vector<std::unique_ptr<b2Shape>>& shapes() { return m_shapes; }

private:
    std::vector<glm::vec2> ToBody(std::span<const glm::vec2> points) const;
    static std::vector<b2Vec2> ToB2Points(std::span<const glm::vec2> points);
    void AddConvex(std::span<const glm::vec2> points, float radius);
    // Drops points closer to their predecessor than Box2D accepts.
    static std::vector<b2Vec2> Weld(std::span<const glm::vec2> points, bool loop);
    void Refuse(const std::string& what) const;

    Affine2D m_toBody;
    std::string m_owner;
    std::vector<std::unique_ptr<b2Shape>> m_shapes;
};

// `points` moved by `offset`, for the colliders made of point lists.
inline std::vector<glm::vec2> ShiftedPoints(const std::vector<glm::vec2>& points,
                                            const glm::vec2& offset) {
    std::vector<glm::vec2> shifted;
    shifted.reserve(points.size());
    for (const glm::vec2& p : points) shifted.push_back(p + offset);
    return shifted;
}

inline void AppendPoints(std::vector<float>& key, const std::vector<glm::vec2>& points) {
    for (const glm::vec2& p : points) key.insert(key.end(), {p.x, p.y});
}

}  // namespace engine
