/*
 * Watches a circle of the ground of the DestructibleSprite on the same object and emits onCut the
 * first time a cut takes that ground away. While enabled it listens to two of the sprite's
 * signals: one tests the circle against a loose region, the other looks for solid cells left in
 * it. Both tests walk the circle through AnyCell and end in Cut.
 */
#include "platform/terrain/components/TerrainFixtureGroup.h"

#include <cmath>

#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/terrain/components/DestructibleSprite.h"

namespace engine {

namespace {
const TypeRegistration<TerrainFixtureGroup> terrainFixtureGroupRegistration(
    "TerrainFixtureGroup", [](auto& t) {
        t.Field("centre", &TerrainFixtureGroup::centre);
        t.Field("radius", &TerrainFixtureGroup::radius);
    });
}  // namespace

void TerrainFixtureGroup::OnEnable() {
    auto* sprite = gameObject().GetComponent<DestructibleSprite>();
    if (!sprite) return;
    const Ref<DestructibleSprite> watched(sprite);
    m_cutConnection = sprite->onCut.Connect([this, watched](const terrain::CellRect&) {
        if (watched) CheckSolid(*watched);
    });
    m_splitConnection =
        sprite->onSplit.Connect([this, watched](const terrain::SplitRegion& region) {
            if (watched) CheckLoose(*watched, region);
        });
}

void TerrainFixtureGroup::OnDisable() {
    m_cutConnection.Disconnect();
    m_splitConnection.Disconnect();
}

template <class Visit>
bool TerrainFixtureGroup::AnyCell(const DestructibleSprite& sprite, Visit&& visit) const {
    const terrain::Terrain* ground = sprite.terrain();
    if (!ground) return false;
    const terrain::TerrainMask& mask = ground->Mask();
    // The ground never moves or turns, so the circle is where the object stands.
    const glm::vec2 world = glm::vec2(transform().position()) + centre;
    const glm::vec2 middle = mask.WorldToCell(world);
    const float reach = radius * mask.CellsPerUnit();
    // The bounds take in partly covered cells; the loop then keeps those whose centre is in the
    // circle. With middle.x 10.2 and reach 2, x runs from 8 to 12: on the middle row centre 8.5 is
    // 1.7 away and counts, 12.5 is 2.3 away and does not.
    const int x0 = static_cast<int>(std::floor(middle.x - reach));
    const int x1 = static_cast<int>(std::ceil(middle.x + reach));
    const int y0 = static_cast<int>(std::floor(middle.y - reach));
    const int y1 = static_cast<int>(std::ceil(middle.y + reach));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - middle.x;
            const float dy = static_cast<float>(y) + 0.5f - middle.y;
            if (dx * dx + dy * dy <= reach * reach && visit(x, y)) return true;
        }
    }
    return false;
}

void TerrainFixtureGroup::CheckSolid(const DestructibleSprite& sprite) {
    // AnyCell also returns false without a terrain, which would read here as no solid ground.
    if (m_cut || !sprite.terrain()) return;
    const terrain::TerrainMask& mask = sprite.terrain()->Mask();
    if (!AnyCell(sprite, [&](int x, int y) { return mask.IsSolid(x, y); })) Cut();
}

void TerrainFixtureGroup::CheckLoose(const DestructibleSprite& sprite,
                                     const terrain::SplitRegion& region) {
    if (m_cut) return;
    // One loose cell in the circle is enough, even if others still hold.
    if (AnyCell(sprite, [&](int x, int y) { return region.Contains(x, y); })) Cut();
}

void TerrainFixtureGroup::Cut() {
    // Set before emitting, so a handler that leads back here finds the checks already closed.
    m_cut = true;
    onCut.Emit();
}

}  // namespace engine
