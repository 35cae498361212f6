/*
 * Stamps one circle, centred where the object is at the moment of the call, into each
 * DestructibleSprite the scene search finds; nothing is remembered, so another call cuts again.
 */
#include "actors/TerrainExplosionStamp.h"

#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "platform/terrain/components/DestructibleSprite.h"

namespace {
const engine::TypeRegistration<TerrainExplosionStamp> terrainExplosionStampRegistration(
    "TerrainExplosionStamp", [](auto& t) { t.Field("radius", &TerrainExplosionStamp::radius); });
}  // namespace

void TerrainExplosionStamp::Explode() {
    const glm::vec2 centre(transform().position());
    for (engine::DestructibleSprite* ground :
         scene().FindObjectsOfType<engine::DestructibleSprite>()) {
        ground->Stamp(centre, radius);
    }
}
