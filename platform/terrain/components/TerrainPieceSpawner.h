#pragma once
// Turns the regions a cut sets loose from the DestructibleSprite on its
// object into falling pieces: each a new root object at the piece's place
// with a dynamic RigidBody2D, a PolygonCollider2D per convex polygon and a
// sprite of the piece's picture (cut faces included), drawn where the ground
// was drawn. Regions too small for a body (dust) just vanish.

#include <string>

#include "platform/base/Signal.h"
#include "platform/scene/Component.h"
#include "platform/terrain/TerrainPiece.h"
#include "platform/terrain/components/TerrainSplitHandler.h"

namespace engine {

class GameObject;

class TerrainPieceSpawner final : public Component, public TerrainSplitHandler {
public:
    float density = 1.0f;
    float friction = 0.6f;
    float bounciness = 0.0f;
    std::string pieceTag = "Untagged";

    // Called with each piece's new object, once it is awake.
    Signal<GameObject&> onPieceSpawned;

    void OnTerrainSplit(DestructibleSprite& terrain, const terrain::SplitRegion& region) override;
    // Makes the falling object of a piece taken from `terrain`; null when the
    // piece has no polygons.
    GameObject* Spawn(const DestructibleSprite& terrain, const terrain::TerrainPiece& piece);
};

}  // namespace engine
