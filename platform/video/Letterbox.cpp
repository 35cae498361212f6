/*
 * Computes where the reference view sits in a window, first as exact fractions and then, for a
 * viewport, in whole pixels.
 */
#include "platform/video/Letterbox.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "platform/input/Input.h"

namespace engine {

Letterbox Letterbox::Fit(glm::vec2 window, glm::vec2 reference) {
    // A minimised window reports no area; a one-pixel view keeps the mapping finite.
    const glm::vec2 area = glm::max(window, glm::vec2(1.0f));
    Letterbox box;
    // A 1080×1080 window takes the smaller of 1 and 0.5625, so the view is 607.5×1080 with 236.25
    // of bar on either side.
    box.scale = std::min(area.x / reference.x, area.y / reference.y);
    box.size = reference * box.scale;
    box.offset = (area - box.size) * 0.5f;
    return box;
}

Letterbox Letterbox::Fit(glm::vec2 window) {
    return Fit(window, {Input::REFERENCE_WIDTH, Input::REFERENCE_HEIGHT});
}

IntRect Letterbox::PixelRect() const {
    // Both edges are rounded, not the width: 236.25 and 843.75 become 236 and 844, 608 pixels
    // wide.
    const int left = static_cast<int>(std::lround(offset.x));
    const int top = static_cast<int>(std::lround(offset.y));
    return {left, top, std::max(1, static_cast<int>(std::lround(offset.x + size.x)) - left),
            std::max(1, static_cast<int>(std::lround(offset.y + size.y)) - top)};
}

}  // namespace engine
