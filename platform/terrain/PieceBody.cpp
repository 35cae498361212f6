/*
 * Turns a finished terrain piece into one Box2D dynamic body, with a fixture for each of its
 * convex polygons.
 */
#include "platform/terrain/PieceBody.h"

#include <vector>

#include "platform/log/Log.h"

namespace engine::terrain {

b2Body* CreatePieceBody(b2World& world, const TerrainPiece& piece,
                        const PieceBodySettings& settings) {
    if (piece.polygons.empty()) return nullptr;
    if (world.IsLocked()) {
        engine::log::Warning("terrain piece body asked for during a physics step; not created");
        return nullptr;
    }
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position = {piece.position.x, piece.position.y};
    b2Body* body = world.CreateBody(&bodyDef);
    std::vector<b2Vec2> vertices;
    for (const auto& polygon : piece.polygons) {
        vertices.clear();
        // The points are relative to piece.position, which is the body's origin, so they go in
        // without an offset.
        for (const glm::vec2 p : polygon) vertices.emplace_back(p.x, p.y);
        b2PolygonShape shape;
        shape.Set(vertices.data(), static_cast<int32>(vertices.size()));
        b2FixtureDef def;
        // CreateFixture clones the shape, so one on the stack is enough; it also updates the
        // body's mass when the density is above 0.
        def.shape = &shape;
        def.density = settings.density;
        def.friction = settings.friction;
        def.restitution = settings.restitution;
        def.filter = settings.filter;
        def.userData.pointer = settings.userData;
        body->CreateFixture(&def);
    }
    return body;
}

}  // namespace engine::terrain
