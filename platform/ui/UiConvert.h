#pragma once
// Conversions between the world (through a camera, usually
// Camera::Main(scene), whose WorldToScreenPoint gives the screen point), the
// screen (reference pixels, as pointer events give them), a canvas's pixels
// and a widget's own space (origin at its pivot).

#include <glm/glm.hpp>

namespace engine {

class Camera;
class Canvas;
class RectTransform;

glm::vec2 WorldToCanvas(const Camera& camera, const Canvas& canvas, const glm::vec3& world);
glm::vec3 CanvasToWorld(const Camera& camera, const Canvas& canvas, glm::vec2 canvasPoint);
// A screen point in the widget's own space, and back.
glm::vec2 ScreenToWidget(const RectTransform& widget, glm::vec2 screen);
glm::vec2 WidgetToScreen(const RectTransform& widget, glm::vec2 local);
// Whether a screen point falls on the widget's rectangle.
bool ScreenPointInWidget(const RectTransform& widget, glm::vec2 screen);

}  // namespace engine
