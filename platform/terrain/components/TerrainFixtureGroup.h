#pragma once
// A part of a destructible sprite's ground that something is fixed to (the
// rock a hinge is pinned in): a circle on the sprite's object. The first
// cut that leaves no solid ground in the circle, or sets the ground there
// loose, tells `onCut`, once; later cuts say nothing more.

#include <glm/vec2.hpp>

#include "platform/base/Signal.h"
#include "platform/scene/Component.h"
#include "platform/terrain/SplitRegion.h"

namespace engine {

class DestructibleSprite;

class TerrainFixtureGroup final : public Component {
public:
    glm::vec2 centre{0.0f};  // from the object's position, in world units
    float radius = 0.25f;

    Signal<> onCut;

    bool isCut() const { return m_cut; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Calls `visit(x, y)` for each mask cell in the circle until it returns true.
    template <class Visit>
    bool AnyCell(const DestructibleSprite& sprite, Visit&& visit) const;
    void CheckSolid(const DestructibleSprite& sprite);
    void CheckLoose(const DestructibleSprite& sprite, const terrain::SplitRegion& region);
    void Cut();

    bool m_cut = false;
    Signal<const terrain::CellRect&>::Connection m_cutConnection;
    Signal<const terrain::SplitRegion&>::Connection m_splitConnection;
};

}  // namespace engine
