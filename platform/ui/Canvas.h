#pragma once
// The root of a screen-space UI: its rectangle covers the whole view. A
// canvas authored for another reference resolution is scaled to fit the
// game's 1080×1920 reference pixels, then by its scale factor. Canvases with
// a higher sort order are drawn over, and take pointers before, lower ones;
// among equal sort orders the one made later is on top.

#include <cstddef>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {

class Scene;

class Canvas final : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float scaleFactor = 1.0f;
    int sortOrder = 0;

    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The active canvases of `scene`, bottom first.
    static std::vector<Canvas*> InDrawOrder(const Scene& scene);

    // Reference pixels per canvas pixel.
    float scale() const;
    // The canvas's rectangle in canvas pixels.
    glm::vec2 size() const;
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const { return screenPoint / scale(); }
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const { return canvasPoint * scale(); }

private:
    size_t m_slot = 0;
};

}  // namespace engine
