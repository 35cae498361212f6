#pragma once
// Text in the world, centred on its object by default; fontSize and
// maxWidth are world units.

#include <glm/glm.hpp>
#include <string>

#include "platform/render/Drawable.h"
#include "platform/render/TextStyle.h"

namespace engine {

class TextRenderer final : public Drawable {
public:
    std::string text;
    float fontSize = 0.5f;
    glm::vec4 color{1.0f};
    HorizontalAlign align = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    float maxWidth = 0.0f;
    float lineSpacing = 1.0f;

    TextStyle Style() const;
    void Draw(Renderer& renderer) const override;
};

}  // namespace engine
