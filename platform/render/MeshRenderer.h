#pragma once
// Draws a run-time mesh with an optional texture and a tint. The mesh is
// built by code (it is not a prefab field) and may be shared.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/Vertex.h"
#include "platform/scene/Field.h"

namespace engine {

class MeshRenderer final : public Drawable {
public:
    std::shared_ptr<Mesh> mesh;
    Asset<Texture> texture;
    glm::vec4 color{1.0f};

    void Draw(Renderer& renderer) const override;

private:
    mutable std::vector<Vertex> m_vertices;  // reused from frame to frame
};

}  // namespace engine
