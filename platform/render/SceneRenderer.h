#pragma once
// Draws one frame of a scene: every active camera in order (render targets
// first, then the main view by depth), each showing the drawables on its
// layers in sorting order, then the overlays (the UI) on the main view.

namespace engine {

class Renderer;
class Scene;

void RenderScene(const Scene& scene, Renderer& renderer);

}  // namespace engine
