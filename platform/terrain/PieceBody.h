#pragma once
// The dynamic body of a falling terrain piece.

#include <box2d/box2d.h>

#include <cstdint>

#include "platform/terrain/TerrainPiece.h"

namespace engine::terrain {

struct PieceBodySettings {
    float density = 1.0f;
    float friction = 0.6f;
    float restitution = 0.0f;
    b2Filter filter;
    std::uintptr_t userData = 0;  // b2FixtureUserData::pointer of every fixture
};

// Creates a dynamic body at the piece's position with one polygon fixture per
// convex polygon of the piece. Returns null when the piece has no polygons or
// the world is stepping (create pieces between steps).
b2Body* CreatePieceBody(b2World& world, const TerrainPiece& piece,
                        const PieceBodySettings& settings = {});

}  // namespace engine::terrain
