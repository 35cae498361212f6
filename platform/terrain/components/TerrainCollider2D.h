#pragma once
// The collider the game sees for a destructible sprite's ground. The
// terrain's chain fixtures point at it, so contacts, triggers and queries
// report this component and its object (tag, layer) for every part of the
// outline, however often cuts rebuild it. It builds no shapes of its own:
// the DestructibleSprite on the same object binds the terrain's collider to
// it. Its friction and bounciness are read when the terrain is built.
//
// While it does not take part (disabled, on an inactive object, destroyed)
// the fixtures belong to nobody and collide with nothing, as a disabled
// collider's would.

#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Ref.h"
#include "platform/terrain/TerrainFwd.h"

namespace engine {

class TerrainCollider2D final : public Collider2D {
public:
    // Points the fixtures of `collider`, which live on the Box2D body of
    // `body`, at this collider. Null unbinds without touching the fixtures
    // (their owner is about to destroy them).
    void Bind(terrain::TerrainCollider* collider, RigidBody2D* body);
    bool bound() const { return m_terrain != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void BuildShapes(ShapeBuilder& /*builder*/) const override {}
    void AppendShapeKey(std::vector<float>& /*key*/) const override {}

private:
    // Gives the fixtures this collider (or nobody) and a filter to match.
    void Apply();

    terrain::TerrainCollider* m_terrain = nullptr;
    Ref<RigidBody2D> m_body;
};

// Whether the Box2D body `collider` was built on still exists. It goes with
// its RigidBody2D, and with the physics world, which start-up destroys
// before the scene; after that the fixtures are gone with it.
bool TerrainBodyAlive(const Ref<RigidBody2D>& body, const terrain::TerrainCollider& collider);

}  // namespace engine
