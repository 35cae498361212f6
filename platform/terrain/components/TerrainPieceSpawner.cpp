/*
 * Takes each region a cut has loosened off the terrain and builds a physics object from it. The
 * split notification calls Detach, the detached piece goes to Spawn, and listeners hear of the
 * object only if Spawn returns one. Spawn works in two stages: it sets everything up inside a
 * construction scope, then activates the object once that scope has closed.
 */
#include "platform/terrain/components/TerrainPieceSpawner.h"

#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/terrain/components/DestructibleSprite.h"

namespace engine {

namespace {
const TypeRegistration<TerrainPieceSpawner> terrainPieceSpawnerRegistration(
    "TerrainPieceSpawner", [](auto& t) {
        // As a collider's: Box2D takes neither below zero.
        t.Field("density", &TerrainPieceSpawner::density).Range(0, WORLD_NUMBER_LIMIT);
        t.Field("friction", &TerrainPieceSpawner::friction).Range(0, WORLD_NUMBER_LIMIT);
        t.Field("bounciness", &TerrainPieceSpawner::bounciness);
        t.Field("pieceTag", &TerrainPieceSpawner::pieceTag);
    });
}  // namespace

void TerrainPieceSpawner::OnTerrainSplit(DestructibleSprite& terrain,
                                         const terrain::SplitRegion& region) {
    // Detaching comes before the check for polygons, so a piece without any still leaves the
    // terrain, and no signal is sent for it.
    const terrain::TerrainPiece piece = terrain.Detach(region);
    if (GameObject* spawned = Spawn(terrain, piece)) onPieceSpawned.Emit(*spawned);
}

GameObject* TerrainPieceSpawner::Spawn(const DestructibleSprite& terrain,
                                       const terrain::TerrainPiece& piece) {
    if (piece.polygons.empty()) return nullptr;
    Scene& world = scene();
    GameObject* object = nullptr;
    {
        // Every field is set before the piece's components awake.
        Scene::ConstructionScope constructing(world);
        object = &world.CreateObject(terrain.gameObject().name() + " Piece");
        object->SetTag(pieceTag);
        object->SetLayer(terrain.gameObject().layer());
        // The piece's position has only x and y, so z becomes 0 whatever the terrain's own z is.
        object->transform().SetPosition(glm::vec3(piece.position, 0.0f));
        object->AddComponent<RigidBody2D>()->useAutoMass = true;
        for (const auto& polygon : piece.polygons) {
            auto* collider = object->AddComponent<PolygonCollider2D>();
            collider->points = polygon;
            collider->density = density;
            collider->friction = friction;
            collider->bounciness = bounciness;
        }
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->sprite.asset =
            Texture::Create(piece.picture.width, piece.picture.height, piece.picture.pixels);
        sprite->pivot = glm::vec2(0.0f);
        sprite->size = piece.pictureSize;
        sprite->color = terrain.color;
        sprite->sortingLayer = terrain.sortingLayer;
        sprite->sortingOrder = terrain.sortingOrder;
    }
    // Activation wakes the components, and their code may destroy the object. The Ref then gives
    // null, so the caller skips its signal instead of using a dead pointer.
    const Ref<GameObject> alive(object);
    world.Activate(*object);
    return alive.Get();
}

}  // namespace engine
