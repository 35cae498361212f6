#pragma once
// Lines, outlines and labels for debug views, drawn over whatever the
// renderer drew. Points are given in one of two spaces, the world of a
// camera or the screen's reference pixels; line widths and text sizes are
// always in reference pixels, so a debug view reads the same at any zoom
// and in any window.

#include <glm/glm.hpp>
#include <span>
#include <string_view>

#include "platform/render/TextStyle.h"

namespace engine {

class Renderer;

class DebugPainter {
public:
    // `worldToPixels` and `screenToPixels` map the two spaces to the
    // target's pixels. Drawing starts in the world.
    DebugPainter(Renderer& renderer, const glm::mat3& worldToPixels,
                 const glm::mat3& screenToPixels);

    void UseWorld() { m_toPixels = m_world; }
    void UseScreen() { m_toPixels = m_screen; }

    static constexpr float LINE_WIDTH = 4.0f;
    static constexpr float TEXT_SIZE = 30.0f;

    void Line(glm::vec2 a, glm::vec2 b, const glm::vec4& color, float width = LINE_WIDTH);
    // Through every point in turn; `closed` joins the last to the first.
    void Polyline(std::span<const glm::vec2> points, bool closed, const glm::vec4& color,
                  float width = LINE_WIDTH);
    // `radius` in the current space's units.
    void Circle(glm::vec2 centre, float radius, const glm::vec4& color, float width = LINE_WIDTH);
    // A filled square `size` across.
    void Dot(glm::vec2 at, float size, const glm::vec4& color);
    // A line with a head at `to`.
    void Arrow(glm::vec2 from, glm::vec2 to, const glm::vec4& color,
               float width = LINE_WIDTH * 1.5f);
    // Lines of text over a dark shadow, just below `at` and after it (Left)
    // or before it (Right).
    void Label(std::string_view text, glm::vec2 at, const glm::vec4& color,
               HorizontalAlign align = HorizontalAlign::Left);

private:
    glm::vec2 Pixels(glm::vec2 point) const;
    void Segment(glm::vec2 a, glm::vec2 b, const glm::vec4& color, float width);

    Renderer& m_renderer;
    glm::mat3 m_world;
    glm::mat3 m_screen;
    glm::mat3 m_toPixels;
    float m_pixelsPerReference;
};

}  // namespace engine
