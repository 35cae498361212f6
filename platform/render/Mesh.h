#pragma once
// Triangles built at run time, in the local space of the object that draws
// them. uvs and colors are per vertex; a missing one reads as (0, 0) or white.

#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct Mesh {
    std::vector<glm::vec2> vertices;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<int> triangles;  // three vertex indices a triangle

    void Clear() {
        vertices.clear();
        uvs.clear();
        colors.clear();
        triangles.clear();
    }
};

}  // namespace engine
