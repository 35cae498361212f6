#pragma once
// Ribbons along a polyline (lines and trails): every point has its own
// width and colour; the texture's u runs along the length (0 at the first
// point, 1 at the last) and v across it.

#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/render/Vertex.h"

namespace engine {

struct StripPoint {
    glm::vec2 position{0.0f};
    float width = 0.0f;
    glm::vec4 color{1.0f};
};

// Appends the ribbon's triangles (nothing for fewer than two distinct points).
void BuildStrip(std::span<const StripPoint> points, std::vector<Vertex>& vertices,
                std::vector<int>& indices);

// The value at `t` (0..1) of a curve given by evenly spaced keys.
float SampleCurve(std::span<const float> keys, float t);

// For each point, how far along the polyline it is (0 at the first, 1 at the last).
std::vector<float> LengthFractions(std::span<const glm::vec2> points);

}  // namespace engine
