/*
 * Combines a shared mesh's positions, colours and uvs into one vertex array and draws it under the
 * object's world matrix.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Affine2D.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {

const TypeRegistration<MeshRenderer> meshRendererRegistration("MeshRenderer", [](auto& type) {
    type.Field("texture", &MeshRenderer::texture);
    type.Field("color", &MeshRenderer::color);
    Drawable::DescribeSorting(type);
});

}  // namespace

void MeshRenderer::Draw(Renderer& renderer) const {
    if (!mesh || mesh->triangles.empty()) return;
    // Resizing keeps the capacity, so a mesh that does not grow needs no new allocation here; the
    // array is mutable because Draw is const.
    m_vertices.resize(mesh->vertices.size());
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        m_vertices[i] = {mesh->vertices[i],
                         (i < mesh->colors.size() ? mesh->colors[i] : glm::vec4(1.0f)) * color,
                         i < mesh->uvs.size() ? mesh->uvs[i] : glm::vec2(0.0f)};
    }
    // The vertices are still local at this point; the matrix places them.
    renderer.DrawTriangles(texture.asset.get(), m_vertices, mesh->triangles,
                           Affine2D(transform().WorldMatrix()));
}

}  // namespace engine
