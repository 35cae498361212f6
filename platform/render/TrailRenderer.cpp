/*
 * Keeps a queue of timed positions and turns it into a ribbon of triangles. LateUpdate drops
 * expired points from the front and appends new ones at the back, so the queue stays sorted by
 * age. Draw only reads that queue and works out width and colour from each point's age at that
 * moment. Both take game time from the scene, so ages and expiry agree.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/StripBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {

const TypeRegistration<TrailRenderer> trailRendererRegistration("TrailRenderer", [](auto& type) {
    type.Field("time", &TrailRenderer::time);
    type.Field("startWidth", &TrailRenderer::startWidth);
    type.Field("endWidth", &TrailRenderer::endWidth);
    type.Field("startColor", &TrailRenderer::startColor);
    type.Field("endColor", &TrailRenderer::endColor);
    type.Field("texture", &TrailRenderer::texture);
    type.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    type.Field("emitting", &TrailRenderer::emitting);
    Drawable::DescribeSorting(type);
});

}  // namespace

void TrailRenderer::LateUpdate() {
    const double now = scene().time().time;
    while (!m_points.empty() && now - m_points.front().time >= time) m_points.pop_front();
    // Expiry has already run, so a trail that stops emitting still shortens and fades out.
    if (!emitting) return;
    const glm::vec2 position(transform().position());
    // The empty test comes first because back() needs a point to read.
    if (m_points.empty() ||
        glm::distance(m_points.back().position, position) >= minVertexDistance) {
        m_points.push_back({position, now});
    }
}

void TrailRenderer::Draw(Renderer& renderer) const {
    if (m_points.empty() || time <= 0.0f) return;
    const double now = scene().time().time;
    auto stripPoint = [&](glm::vec2 position, double born) {
        // With time 0.4, a point born 0.1 s ago has age 0.25; widths 0.4 to 0 then give 0.3.
        const float age = std::clamp(static_cast<float>((now - born) / time), 0.0f, 1.0f);
        return StripPoint{position, glm::mix(startWidth, endWidth, age),
                          glm::mix(startColor, endColor, age)};
    };
    std::vector<StripPoint> strip;
    strip.reserve(m_points.size() + 1);
    // The live head has age 0 and goes in first, so the strip runs from newest to oldest.
    if (emitting) strip.push_back(stripPoint(glm::vec2(transform().position()), now));
    // Reverse iterators rather than std::views::reverse, which clang 14
    // cannot compile against libstdc++ 12.
    for (auto point = m_points.rbegin(); point != m_points.rend(); ++point)
        strip.push_back(stripPoint(point->position, point->time));
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    BuildStrip(strip, vertices, indices);
    renderer.DrawTriangles(texture.asset.get(), vertices, indices);
}

}  // namespace engine
