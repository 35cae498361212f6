#pragma once
// A small scene using every kind of drawable, for the window test and the
// screenshot a developer looks at: sky, a hill mesh with a grass line, a
// player disc, a fist circling with a trail, fire particles, world text, a
// minimap drawn by a render-target camera, and a UI overlay.

#include "platform/render/Renderer.h"

namespace engine {
class Scene;
}

namespace rendertest {

class TempDataFolder;

// Writes the demo's pictures into `data` and builds the scene. The returned
// overlay draws the UI panel while it is kept.
engine::Renderer::Overlay BuildDemoScene(engine::Scene& scene, const TempDataFolder& data);

// A disc picture with an outline, as Image/<name>.png.
void WriteDisc(const TempDataFolder& data, const char* name, int size, glm::u8vec4 fill,
               glm::u8vec4 outline);

}  // namespace rendertest
