#pragma once
// Draws the scene's canvases after the world, through the renderer's
// overlay hook: canvases by sort order (then the order they were made), each
// in hierarchy order, children clipped by the masks above them. A graphic
// whose rectangle lies wholly outside its clip or the screen is not drawn
// (text that overflows its rectangle is cut with it). Start-up keeps one
// for the run.

#include "platform/render/Renderer.h"

namespace engine {

class Scene;

class UiOverlay {
public:
    static constexpr int ORDER = 0;

    explicit UiOverlay(const Scene& scene, int order = ORDER);

    // What the overlay does each drawn frame; the renderer is in reference space.
    static void DrawCanvases(const Scene& scene, Renderer& renderer);

private:
    Renderer::Overlay m_overlay;
};

}  // namespace engine
