#pragma once
// The triangles an image draws, in its own space (the rectangle it fills),
// with texture coordinates over the whole picture ((0, 0) its top left).

#include <vector>

#include "platform/render/Vertex.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Image;

struct UiMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    // Adds a rectangle with its texture coordinates (two triangles).
    void AddQuad(const UiRect& area, const UiRect& uv, const glm::vec4& color);
    // The area the mesh covers, for tests and culling.
    UiRect Bounds() const;
};

UiMesh BuildImageMesh(const Image& image, const UiRect& rect, const glm::vec4& color);

}  // namespace engine
