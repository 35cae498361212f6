/*
 * Registers the sprite's fields and draws the sprite as one quad laid out around the local origin,
 * which the object's world matrix then places in the world.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Affine2D.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {

const TypeRegistration<SpriteRenderer> spriteRendererRegistration("SpriteRenderer", [](auto& type) {
    type.Field("sprite", &SpriteRenderer::sprite);
    type.Field("color", &SpriteRenderer::color);
    type.Field("flipX", &SpriteRenderer::flipX);
    type.Field("flipY", &SpriteRenderer::flipY);
    type.Field("pivot", &SpriteRenderer::pivot);
    type.Field("size", &SpriteRenderer::size);
    type.Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
    Drawable::DescribeSorting(type);
});

}  // namespace

glm::vec2 SpriteRenderer::DrawSize() const {
    // Both sides must be positive for the given size to count. With size {3, 0}, a 200x100 picture
    // at 100 pixels per unit draws 2x1 units; without a picture, {3, 0} is returned and Draw skips
    // it.
    if (size.x > 0.0f && size.y > 0.0f) return size;
    if (sprite && pixelsPerUnit > 0.0f) return sprite->size() / pixelsPerUnit;
    return size;
}

void SpriteRenderer::Draw(Renderer& renderer) const {
    const glm::vec2 extent = DrawSize();
    if (extent.x <= 0.0f || extent.y <= 0.0f) return;
    // Puts the pivot on the local origin: pivot {0.5, 0.5} and extent {2, 1} give corners {-1,
    // -0.5} and {1, 0.5}.
    const glm::vec2 low = -pivot * extent;
    // World y points up and picture rows go down, so the bottom edge samples v = 1.
    const glm::vec2 uvLow{flipX ? 1.0f : 0.0f, flipY ? 0.0f : 1.0f};
    const glm::vec2 uvHigh{1.0f - uvLow.x, 1.0f - uvLow.y};
    renderer.DrawQuad({low, low + extent, sprite.asset.get(), uvLow, uvHigh, color},
                      Affine2D(transform().WorldMatrix()));
}

}  // namespace engine
