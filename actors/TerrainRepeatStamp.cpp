/*
 * Runs one drilling session from the first FixedUpdate until OnDisable, over a list of grounds
 * gathered once at its start. Ground added during a session is not drilled until the next.
 */
#include "actors/TerrainRepeatStamp.h"

#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "platform/terrain/components/DestructibleSprite.h"

namespace {
const engine::TypeRegistration<TerrainRepeatStamp> terrainRepeatStampRegistration(
    "TerrainRepeatStamp", [](auto& t) { t.Field("radius", &TerrainRepeatStamp::radius); });
}  // namespace

void TerrainRepeatStamp::FixedUpdate() {
    if (!m_drilling) {
        m_grounds.clear();
        for (engine::DestructibleSprite* ground :
             scene().FindObjectsOfType<engine::DestructibleSprite>()) {
            // `radius` is read only here, so a change waits for the next session.
            ground->BeginDrill(radius);
            m_grounds.emplace_back(ground);
        }
        m_drilling = true;
    }
    const glm::vec2 point(transform().position());
    for (const auto& ground : m_grounds) {
        if (ground) ground->DrillTo(point);
    }
}

void TerrainRepeatStamp::OnDisable() {
    // Without a physics step no ground was begun, so none is ended.
    if (!m_drilling) return;
    for (const auto& ground : m_grounds) {
        if (ground) ground->EndDrill();
    }
    m_grounds.clear();
    m_drilling = false;
}
