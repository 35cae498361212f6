#pragma once
// Paints the picture of the demo's ground and hands it to the
// DestructibleSprite on its object: ground tiled below a top outline, shaded
// softly toward the bottom, with the grass edge along the top. The ground's
// shape is the outline, so the sprite's mask and collider come from it.

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"

namespace engine {

class GroundPainter final : public Component {
public:
    Asset<Texture> tile;   // repeats in x and y
    Asset<Texture> grass;  // repeats in x, laid with its top edge up
    float tilePixelsPerUnit = 200.0f;
    glm::vec2 size{10.8f, 6.0f};  // world units
    float pixelsPerUnit = 128.0f;
    // The top outline: points (x, height) in world units from the picture's
    // bottom-left corner, in order of x, joined by straight lines.
    std::vector<glm::vec2> outline;
    glm::vec4 shade{0.431f, 0.275f, 0.188f, 1.0f};  // #6E4630, reached at the bottom
    float shadeAmount = 0.45f;

    // The painted picture, rows top first.
    std::shared_ptr<Texture> Paint() const;

    void Awake() override;
};

}  // namespace engine
