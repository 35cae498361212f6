/*
 * Pure functions for the room camera: they keep no state, so the caller holds the size, target and
 * pivot and passes them in each time. Drag clamps its own result, while Pinch leaves that to
 * ClampZoom.
 */
#include "baseroom/RoomCamera.h"

#include <algorithm>
#include <cmath>

namespace roomcamera {

glm::vec3 Slerp(const glm::vec3& from, const glm::vec3& to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    constexpr float TINY = 1e-5f;
    if (fromLength < TINY || toLength < TINY) return glm::mix(from, to, t);
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    // The part of b at right angles to a; with a it spans the plane of the turn. From (2, 0, 0) to
    // (0, 0, 4) at t 0.5, the direction turns 45 degrees and the length is 3.
    const glm::vec3 across = b - a * cosine;
    const float acrossLength = glm::length(across);
    // Parallel or opposite directions have no plane to turn in: go straight.
    if (acrossLength < TINY) return glm::mix(from, to, t);
    const float angle = std::acos(cosine) * t;
    const glm::vec3 direction = a * std::cos(angle) + across / acrossLength * std::sin(angle);
    return direction * glm::mix(fromLength, toLength, t);
}

float EaseZoom(float size, float targetZoom) {
    // From size 20 toward 30, one step gives 15.68 + 6.48 = 22.16.
    return size * ZOOM_KEEP + targetZoom * (1.0f - ZOOM_KEEP);
}

glm::vec3 ClampPivot(const glm::vec3& localPivot, const Limits& limits) {
    return {std::clamp(localPivot.x, limits.minBorderX, limits.maxBorderX), localPivot.y,
            std::clamp(localPivot.z, limits.minBorderZ, limits.maxBorderZ)};
}

glm::vec3 Drag(const glm::vec3& localPivot, glm::vec2 pixels, float size,
               const ObliqueProjection& projection, const Limits& limits) {
    // Orthographic size is half the view's height, hence the doubling. At size 48 a pixel is 0.05
    // units, so 60 pixels down moves the view up 3, which is 5 units of floor depth at depthScale
    // 0.6.
    const float unitsPerPixel = 2.0f * size / VIEW_PIXELS;
    // The view moves against the finger; screen y runs down, the view's up.
    const glm::vec2 viewStep(-pixels.x * unitsPerPixel, pixels.y * unitsPerPixel);
    const glm::vec2 floor = projection.FloorStep(viewStep);
    return ClampPivot(localPivot + glm::vec3(floor.x, 0.0f, floor.y), limits);
}

float Pinch(float targetZoom, float previousDistance, float distance) {
    // Spreading from 200 to 250 pixels lowers the target by 5.
    return targetZoom + (distance - previousDistance) * PINCH_ZOOM;
}

float ClampZoom(float targetZoom, const Limits& limits) {
    return std::clamp(targetZoom, limits.minZoom, limits.maxZoom);
}

}  // namespace roomcamera
