/*
 * Turns a list of points into a coloured, optionally textured strip of triangles. Draw moves the
 * points to world space, gets each one's fraction of the way along, uses it to pick width and
 * colour, and passes the strip through BuildStrip to the renderer.
 */
#include "platform/render/LineRenderer.h"

#include "platform/render/Affine2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/StripBuilder.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {

const TypeRegistration<LineRenderer> lineRendererRegistration("LineRenderer", [](auto& type) {
    type.Field("points", &LineRenderer::points);
    type.Field("startWidth", &LineRenderer::startWidth);
    type.Field("endWidth", &LineRenderer::endWidth);
    type.Field("widthCurve", &LineRenderer::widthCurve);
    type.Field("startColor", &LineRenderer::startColor);
    type.Field("endColor", &LineRenderer::endColor);
    type.Field("texture", &LineRenderer::texture);
    type.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    Drawable::DescribeSorting(type);
});

}  // namespace

float LineRenderer::WidthAt(float t) const {
    // With widths 0.1 and 0.3, t = 0.5 gives 0.2; a non-empty curve replaces both.
    return widthCurve.empty() ? glm::mix(startWidth, endWidth, t) : SampleCurve(widthCurve, t);
}

void LineRenderer::Draw(Renderer& renderer) const {
    // Fewer than two points make no segment, so nothing is drawn.
    if (points.size() < 2) return;
    const glm::mat3 toWorld = useWorldSpace ? glm::mat3(1.0f) : Affine2D(transform().WorldMatrix());
    std::vector<glm::vec2> world(points.size());
    // The points go to world space before widths are applied, so the object's scale stretches the
    // line but not its thickness. z is dropped.
    for (size_t i = 0; i < points.size(); ++i) world[i] = ApplyPoint(toWorld, glm::vec2(points[i]));
    const std::vector<float> along = LengthFractions(world);
    std::vector<StripPoint> strip(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        strip[i] = {world[i], WidthAt(along[i]), glm::mix(startColor, endColor, along[i])};
    }
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    BuildStrip(strip, vertices, indices);
    renderer.DrawTriangles(texture.asset.get(), vertices, indices);
}

}  // namespace engine
