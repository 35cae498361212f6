#pragma once
// 2D affine maps as 3×3 matrices (column-major, as glm stores them): the
// first two columns are the images of the x and y axes, the third the
// translation. Drawing only needs the view plane, so a transform's z is dropped.

#include <cmath>
#include <glm/glm.hpp>

namespace engine {

inline glm::mat3 Affine2D(const glm::mat4& m) {
    return {glm::vec3(m[0][0], m[0][1], 0.0f), glm::vec3(m[1][0], m[1][1], 0.0f),
            glm::vec3(m[3][0], m[3][1], 1.0f)};
}

inline glm::mat3 Translation2D(glm::vec2 offset) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

inline glm::mat3 Scale2D(glm::vec2 scale) {
    glm::mat3 m(1.0f);
    m[0][0] = scale.x;
    m[1][1] = scale.y;
    return m;
}

inline glm::vec2 ApplyPoint(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

// How many target units one unit of the map's space covers (the square root
// of the area scale), which is what text is rasterised for.
inline float UniformScale(const glm::mat3& m) {
    return std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
}

// True when the map only scales and translates (no rotation or shear), so
// that pixel snapping keeps text crisp.
inline bool IsAxisAligned(const glm::mat3& m) {
    return m[0][1] == 0.0f && m[1][0] == 0.0f;
}

}  // namespace engine
