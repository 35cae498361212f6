/*
 * Turns a polyline into a ribbon of quads. BuildStrip drops repeated points, gives each remaining
 * point two vertices set apart across the local direction, and joins neighbouring pairs with two
 * triangles; LengthFractions supplies their u. SampleCurve stands apart and interpolates evenly
 * spaced keys.
 */
#include "platform/render/StripBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Points closer than this count as one, since normalising a segment of no length would give NaN.
constexpr float SAME_POINT = 1e-6f;
// A sharp turn would throw the outer corner far out; beyond this it is cut short.
constexpr float MAX_MITER = 2.0f;

glm::vec2 Perpendicular(glm::vec2 v) {
    return {-v.y, v.x};
}

}  // namespace

float SampleCurve(std::span<const float> keys, float t) {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1) return keys[0];
    // With three keys and t = 0.75, `at` is 1.5: halfway between keys 1 and 2. The cap on `i`
    // makes t = 1 use the last pair with fraction 1 instead of reading past the end.
    const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
    const size_t i = std::min(static_cast<size_t>(at), keys.size() - 2);
    return glm::mix(keys[i], keys[i + 1], at - static_cast<float>(i));
}

std::vector<float> LengthFractions(std::span<const glm::vec2> points) {
    std::vector<float> fractions(points.size(), 0.0f);
    float total = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        total += glm::distance(points[i - 1], points[i]);
        fractions[i] = total;
    }
    // When all points coincide the total is 0, and the test avoids dividing by it.
    for (float& f : fractions) f = total > 0.0f ? f / total : 0.0f;
    return fractions;
}

void BuildStrip(std::span<const StripPoint> input, std::vector<Vertex>& vertices,
                std::vector<int>& indices) {
    std::vector<StripPoint> points;
    points.reserve(input.size());
    for (const StripPoint& p : input) {
        if (points.empty() || glm::distance(points.back().position, p.position) > SAME_POINT)
            points.push_back(p);
    }
    if (points.size() < 2) return;
    std::vector<glm::vec2> positions(points.size());
    std::transform(points.begin(), points.end(), positions.begin(),
                   [](const StripPoint& p) { return p.position; });
    const std::vector<float> along = LengthFractions(positions);

    // Indices count from the start of the shared vertex list, so a ribbon can follow others
    // already in it.
    const int base = static_cast<int>(vertices.size());
    const size_t last = points.size() - 1;
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 in =
            i > 0 ? glm::normalize(positions[i] - positions[i - 1]) : glm::vec2(0.0f);
        const glm::vec2 out = i < last ? glm::normalize(positions[i + 1] - positions[i]) : in;
        glm::vec2 tangent = i > 0 ? in + out : out;
        // Doubling straight back leaves no direction between the two; keep the incoming one.
        tangent = glm::length(tangent) > SAME_POINT ? glm::normalize(tangent) : (i > 0 ? in : out);
        const glm::vec2 normal = Perpendicular(tangent);
        // The dot product is the cosine of half the turn, so dividing by it keeps the ribbon's
        // width through the corner. A 90 degree turn gives about 1.41; from 120 degrees on, the
        // cap holds it at 2.
        const float miter = 1.0f / std::max(glm::dot(normal, Perpendicular(out)), 1.0f / MAX_MITER);
        const glm::vec2 offset = normal * (points[i].width * 0.5f * miter);
        vertices.push_back({positions[i] + offset, points[i].color, {along[i], 0.0f}});
        vertices.push_back({positions[i] - offset, points[i].color, {along[i], 1.0f}});
    }
    for (int i = 0; i < static_cast<int>(last); ++i) {
        // Point i owns vertices a and a + 1, one on each side, and a + 2 and a + 3 belong to the
        // next point.
        const int a = base + 2 * i;
        for (int k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) indices.push_back(k);
    }
}

}  // namespace engine
