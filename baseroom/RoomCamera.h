#pragma once
// The room camera's arithmetic: easing toward the target zoom and pivot,
// the drag of the pivot inside its borders, and pinch and wheel zoom.
// BaseRoom runs it each frame on its camera rig.

#include <glm/glm.hpp>

#include "baseroom/ObliqueProjection.h"

namespace roomcamera {

// Each frame the size keeps this share and takes the rest from the target.
inline constexpr float ZOOM_KEEP = 0.784f;
// Each frame the pivot covers this share of the way to its target.
inline constexpr float FOLLOW = 0.3f;
// A flight to a slot or visitor ends this close to it.
inline constexpr float ARRIVE_DISTANCE = 0.1f;
// Target size per pixel the two fingers spread (they zoom in).
inline constexpr float PINCH_ZOOM = -0.1f;
// Target size per notch the wheel turns away from the player (zooms in).
inline constexpr float WHEEL_ZOOM = -3.0f;
// The view's height in reference pixels: a drag moves the floor with the finger.
inline constexpr float VIEW_PIXELS = 1920.0f;

struct Limits {
    float minBorderX = 0.0f;
    float maxBorderX = 0.0f;
    float minBorderZ = 0.0f;
    float maxBorderZ = 0.0f;
    float minZoom = 0.0f;
    float maxZoom = 0.0f;
};

// Spherical interpolation of two positions as seen from the origin: the
// direction turns by share `t` of the angle and the length goes linearly.
glm::vec3 Slerp(const glm::vec3& from, const glm::vec3& to, float t);
float EaseZoom(float size, float targetZoom);
// The pivot's local position after a one-finger drag of `pixels`
// (reference pixels, y down) at orthographic size `size`: the floor under
// the finger follows it, and the pivot stays inside the borders.
glm::vec3 Drag(const glm::vec3& localPivot, glm::vec2 pixels, float size,
               const ObliqueProjection& projection, const Limits& limits);
glm::vec3 ClampPivot(const glm::vec3& localPivot, const Limits& limits);
float Pinch(float targetZoom, float previousDistance, float distance);
float ClampZoom(float targetZoom, const Limits& limits);

}  // namespace roomcamera
