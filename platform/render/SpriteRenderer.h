#pragma once
// A picture on a rectangle in the world. Its size is `size` world units, or
// the picture's pixels at `pixelsPerUnit` when no size is given; the pivot
// (0..1 from the bottom left) sits on the object's position. Without a
// picture it draws a rectangle of its colour.

#include <glm/glm.hpp>

#include "platform/render/Drawable.h"
#include "platform/render/Texture.h"
#include "platform/scene/Field.h"

namespace engine {

class SpriteRenderer final : public Drawable {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    Asset<Texture> sprite;
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;
    glm::vec2 pivot{0.5f};
    glm::vec2 size{0.0f};
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;

    // The rectangle's size in world units before the object's scale.
    glm::vec2 DrawSize() const;
    void Draw(Renderer& renderer) const override;
};

}  // namespace engine
