#pragma once
// One corner of a triangle: where it is, its colour (multiplied with the
// texture's, straight alpha, 0..1) and where it samples the texture
// (uv (0, 0) is the picture's top left, (1, 1) its bottom right).

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Vertex {
    glm::vec2 position{0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

}  // namespace engine
