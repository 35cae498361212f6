/*
 * Registers the image's fields and draws it by building a new mesh on each call and sending its
 * triangles to the renderer with the picture. The mesh stays in the image's own space; toScreen
 * places it.
 */
#include "platform/ui/Image.h"

#include "platform/render/Renderer.h"
#include "platform/ui/ImageMesh.h"

namespace engine {

namespace {
const TypeRegistration<Image> imageType("Image", [](auto& t) {
    Graphic::DescribeFields(t);
    t.Field("sprite", &Image::sprite);
    t.Field("imageType", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("border", &Image::border);
});
}  // namespace

void Image::Draw(Renderer& renderer, const UiRect& rect, const glm::mat3& toScreen,
                 float alpha) const {
    const UiMesh mesh = BuildImageMesh(*this, rect, DrawColor(alpha));
    // A Filled image with an amount of zero or less yields no triangles, so nothing is sent to the
    // renderer.
    if (mesh.indices.empty()) return;
    renderer.DrawTriangles(sprite.asset.get(), mesh.vertices, mesh.indices, toScreen);
}

}  // namespace engine
