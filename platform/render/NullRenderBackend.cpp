/*
 * Keeps the target, the clip and a list of draws in memory. DrawGeometry copies the vertices and
 * indices, because a span is only a view of storage the caller may reuse after the call.
 */
#include "platform/render/NullRenderBackend.h"

#include "platform/render/Texture.h"

namespace engine {

glm::ivec2 NullRenderBackend::SetTarget(const Texture* target) {
    m_target = target;
    m_clip.reset();
    return target ? glm::ivec2(target->width(), target->height()) : m_viewSize;
}

void NullRenderBackend::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                     std::span<const int> indices) {
    m_draws.push_back({m_target,
                       texture,
                       m_clip,
                       {vertices.begin(), vertices.end()},
                       {indices.begin(), indices.end()}});
}

void NullRenderBackend::Forget() {
    // The target and the clip stay in force; only the recorded calls go.
    m_draws.clear();
    m_clears.clear();
}

}  // namespace engine
