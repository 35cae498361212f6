/*
 * Chains the camera's, the canvas's and the widget's own conversions to carry points between
 * world, screen, canvas and widget space. Screen pixels are the meeting point of camera and
 * canvas, and canvas pixels that of canvas and widget.
 */
#include "platform/ui/UiConvert.h"

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Widgets outside any canvas are laid out in reference pixels.
glm::vec2 ScreenToCanvasOf(const RectTransform& widget, glm::vec2 screen) {
    const Canvas* canvas = CanvasOf(widget.gameObject());
    return canvas ? canvas->ScreenToCanvas(screen) : screen;
}
}  // namespace

glm::vec2 WorldToCanvas(const Camera& camera, const Canvas& canvas, const glm::vec3& world) {
    return canvas.ScreenToCanvas(camera.WorldToScreenPoint(world));
}

glm::vec3 CanvasToWorld(const Camera& camera, const Canvas& canvas, glm::vec2 canvasPoint) {
    return camera.ScreenToWorldPoint(canvas.CanvasToScreen(canvasPoint));
}

glm::vec2 ScreenToWidget(const RectTransform& widget, glm::vec2 screen) {
    return widget.space().ToLocal(ScreenToCanvasOf(widget, screen));
}

glm::vec2 WidgetToScreen(const RectTransform& widget, glm::vec2 local) {
    const glm::vec2 canvasPoint = widget.space().ToCanvas(local);
    // Without a canvas the point passes unchanged, just as in ScreenToCanvasOf, so this stays the
    // reverse of ScreenToWidget.
    const Canvas* canvas = CanvasOf(widget.gameObject());
    return canvas ? canvas->CanvasToScreen(canvasPoint) : canvasPoint;
}

bool ScreenPointInWidget(const RectTransform& widget, glm::vec2 screen) {
    // The widget's rectangle is in its own space, so the point is converted before the test.
    return widget.rect().Contains(ScreenToWidget(widget, screen));
}

}  // namespace engine
