/*
 * Turns debug lines, outlines and labels into triangles and text placed in target pixels. Points
 * pass through m_toPixels, which UseWorld and UseScreen switch, while widths and text sizes scale
 * only with m_pixelsPerReference. Thickness is therefore added after the mapping, and zoom cannot
 * change it. Lines, circles, dots and arrows all end in Segment, which expects pixels, so a point
 * must be mapped exactly once before it. The constructor sets the renderer's space to identity,
 * and painting relies on it staying so.
 */
#include "platform/render/DebugPainter.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <vector>

#include "platform/render/Affine2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/Vertex.h"

namespace engine {

namespace {
constexpr int CIRCLE_SEGMENTS = 32;
constexpr float ARROW_HEAD = 28.0f;
// Between a label and its point.
constexpr glm::vec2 LABEL_OFFSET{12.0f, 12.0f};
const glm::vec4 SHADOW{0.0f, 0.0f, 0.0f, 0.85f};
}  // namespace

// The line scale comes from the screen map alone: where 1080 reference pixels cover 540 target
// pixels it is 0.5, and a line of width 4 is drawn 2 pixels wide.
DebugPainter::DebugPainter(Renderer& renderer, const glm::mat3& worldToPixels,
                           const glm::mat3& screenToPixels)
    : m_renderer(renderer),
      m_world(worldToPixels),
      m_screen(screenToPixels),
      m_toPixels(worldToPixels),
      m_pixelsPerReference(UniformScale(screenToPixels)) {
    // Everything is drawn in target pixels.
    m_renderer.SetSpace(glm::mat3(1.0f));
}

glm::vec2 DebugPainter::Pixels(glm::vec2 point) const {
    return ApplyPoint(m_toPixels, point);
}

void DebugPainter::Segment(glm::vec2 a, glm::vec2 b, const glm::vec4& color, float width) {
    const glm::vec2 along = b - a;
    const float length = glm::length(along);
    // Two equal points give no direction, and the division below would yield NaN corners.
    if (length <= 0.0f) return;
    // The normal of the line, half the width long. From (0, 0) to (10, 0) with width 4 at scale 1
    // it is (0, 2), so the quad spans y from -2 to 2.
    const glm::vec2 side =
        glm::vec2(-along.y, along.x) / length * (width * m_pixelsPerReference * 0.5f);
    const std::array<Vertex, 4> corners{Vertex{a + side, color}, Vertex{b + side, color},
                                        Vertex{b - side, color}, Vertex{a - side, color}};
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    m_renderer.DrawTriangles(nullptr, corners, indices);
}

void DebugPainter::Line(glm::vec2 a, glm::vec2 b, const glm::vec4& color, float width) {
    Segment(Pixels(a), Pixels(b), color, width);
}

void DebugPainter::Polyline(std::span<const glm::vec2> points, bool closed, const glm::vec4& color,
                            float width) {
    for (size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i], color, width);
    // With two points the closing line would only retrace the first.
    if (closed && points.size() > 2) Line(points.back(), points.front(), color, width);
}

void DebugPainter::Circle(glm::vec2 centre, float radius, const glm::vec4& color, float width) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < CIRCLE_SEGMENTS; ++i) {
        const float turn =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / CIRCLE_SEGMENTS;
        // Computed in the current space and mapped later, so the radius follows the zoom while the
        // outline's width does not.
        points.push_back(centre + radius * glm::vec2(std::cos(turn), std::sin(turn)));
    }
    Polyline(points, true, color, width);
}

void DebugPainter::Dot(glm::vec2 at, float size, const glm::vec4& color) {
    const glm::vec2 centre = Pixels(at);
    // A segment as long as it is wide makes the square. It is laid out in pixels, so it stays
    // upright under a turned camera. Only the length is scaled here; Segment scales the width
    // itself.
    const glm::vec2 half(size * m_pixelsPerReference * 0.5f, 0.0f);
    Segment(centre - half, centre + half, color, size);
}

void DebugPainter::Arrow(glm::vec2 from, glm::vec2 to, const glm::vec4& color, float width) {
    const glm::vec2 a = Pixels(from);
    const glm::vec2 b = Pixels(to);
    Segment(a, b, color, width);
    const float length = glm::length(b - a);
    if (length <= 0.0f) return;
    // Points from the tip back along the shaft. For an arrow to the right at scale 1, back is
    // (-28, 0) and side (0, -14), so the two strokes end 28 behind the tip and 14 above and below
    // it.
    const glm::vec2 back = (a - b) / length * (ARROW_HEAD * m_pixelsPerReference);
    const glm::vec2 side(-back.y * 0.5f, back.x * 0.5f);
    Segment(b, b + back + side, color, width);
    Segment(b, b + back - side, color, width);
}

void DebugPainter::Label(std::string_view text, glm::vec2 at, const glm::vec4& color,
                         HorizontalAlign align) {
    TextStyle style;
    style.size = TEXT_SIZE * m_pixelsPerReference;
    style.align = align;
    // Only Right mirrors the offset: at scale 1 a label for pixel (100, 100) is anchored at (88,
    // 112), with other alignments at (112, 112).
    const float side = align == HorizontalAlign::Right ? -1.0f : 1.0f;
    const glm::vec2 anchor =
        Pixels(at) + glm::vec2(side, 1.0f) * LABEL_OFFSET * m_pixelsPerReference;
    // At least one whole pixel, so the shadow still shows in a small window.
    const float shadow = std::max(1.0f, 2.0f * m_pixelsPerReference);
    style.color = SHADOW;
    m_renderer.DrawText(text, anchor + glm::vec2(shadow), style);
    style.color = color;
    m_renderer.DrawText(text, anchor, style);
}

}  // namespace engine
