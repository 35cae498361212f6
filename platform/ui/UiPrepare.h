#pragma once
// Readies a part of the UI for drawing before it is shown: its pictures
// uploaded and its texts' glyphs rasterised at the size the main view will
// draw them, hidden objects included. A screen that comes up over play (a
// result) then shows in a frame that only draws.

namespace engine {

class GameObject;
class Renderer;

void PrepareGraphics(const GameObject& root, Renderer& renderer);

}  // namespace engine
