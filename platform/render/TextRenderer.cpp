/*
 * Registers the text's fields and passes them to the renderer as a style, keeping no layout of its
 * own.
 */
#include "platform/render/TextRenderer.h"

#include "platform/render/Affine2D.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Field.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {

const TypeRegistration<TextRenderer> textRendererRegistration("TextRenderer", [](auto& type) {
    type.Field("text", &TextRenderer::text);
    type.Field("fontSize", &TextRenderer::fontSize);
    type.Field("color", &TextRenderer::color);
    type.Field("align", &TextRenderer::align);
    type.Field("verticalAlign", &TextRenderer::verticalAlign);
    type.Field("maxWidth", &TextRenderer::maxWidth);
    type.Field("lineSpacing", &TextRenderer::lineSpacing);
    Drawable::DescribeSorting(type);
});

}  // namespace

// The values are matched by position, so their order must follow the members of TextStyle.
TextStyle TextRenderer::Style() const {
    return {fontSize, color, align, verticalAlign, maxWidth, lineSpacing};
}

// The flip stands on the right of the product, so it acts on the text before the object's matrix
// does. The zero anchor leaves the alignment to decide how the block sits around the object.
void TextRenderer::Draw(Renderer& renderer) const {
    // Text lays out downwards and world y points up.
    renderer.DrawText(text, glm::vec2(0.0f), Style(),
                      Affine2D(transform().WorldMatrix()) * Scale2D({1.0f, -1.0f}));
}

}  // namespace engine
