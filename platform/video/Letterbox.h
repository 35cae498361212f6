#pragma once
// The reference view (1080×1920) fitted into a window of any size with its
// aspect kept: scaled as large as fits and centred, with bars on the sides
// or at the top and bottom. Window points map to reference coordinates
// through it; points on the bars map outside 0..1080 × 0..1920.

#include <glm/vec2.hpp>

#include "platform/render/IntRect.h"

namespace engine {

struct Letterbox {
    glm::vec2 offset{0.0f};  // the view's top left in the window
    glm::vec2 size{0.0f};    // the view's size in the window
    float scale = 1.0f;      // window units per reference pixel

    static Letterbox Fit(glm::vec2 window, glm::vec2 reference);
    // Fits the game's reference resolution.
    static Letterbox Fit(glm::vec2 window);

    glm::vec2 ToReference(glm::vec2 window) const { return (window - offset) / scale; }
    glm::vec2 ToWindow(glm::vec2 reference) const { return offset + reference * scale; }
    // The view in whole window pixels, for a viewport.
    IntRect PixelRect() const;
};

}  // namespace engine
