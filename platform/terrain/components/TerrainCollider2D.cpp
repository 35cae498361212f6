/*
 * Keeps the filter and user data of a terrain's chain fixtures in step with one collider
 * component: Bind and the enable, disable and destroy callbacks go through Apply, which writes
 * both, or drops the pointer once the body is gone.
 */
#include "platform/terrain/components/TerrainCollider2D.h"

#include "platform/physics/Liveness.h"
#include "platform/terrain/TerrainCollider.h"

namespace engine {

namespace {
const TypeRegistration<TerrainCollider2D> terrainCollider2DRegistration(
    "TerrainCollider2D", [](auto& t) { Collider2D::DescribeFields(t); });
}  // namespace

bool TerrainBodyAlive(const Ref<RigidBody2D>& body, const terrain::TerrainCollider& collider) {
    return body && body->box2dBody() != nullptr && body->box2dBody() == collider.Body();
}

void TerrainCollider2D::Bind(terrain::TerrainCollider* collider, RigidBody2D* body) {
    m_terrain = collider;
    m_body = body;
    Apply();
}

void TerrainCollider2D::OnEnable() {
    Collider2D::OnEnable();
    Apply();
}

void TerrainCollider2D::OnDisable() {
    Collider2D::OnDisable();
    Apply();
}

void TerrainCollider2D::OnDestroy() {
    // Has to run before m_terrain is cleared: Apply returns at once on null, and the fixtures
    // would keep their old filter and user data.
    Apply();
    m_terrain = nullptr;
    Collider2D::OnDestroy();
}

void TerrainCollider2D::Apply() {
    if (!m_terrain) return;
    if (!TerrainBodyAlive(m_body, *m_terrain)) {
        m_terrain = nullptr;
        return;
    }
    const bool takesPart = TakesPart(*this);
    b2Filter filter;
    // A zero mask matches no category, so these fixtures collide with nothing.
    if (!takesPart) filter.maskBits = 0;
    m_terrain->SetFilter(filter);
    // PhysicsWorld::ColliderOf reads the pointer back as a Collider2D.
    m_terrain->SetUserData(
        takesPart ? reinterpret_cast<std::uintptr_t>(static_cast<Collider2D*>(this)) : 0);
}

}  // namespace engine
