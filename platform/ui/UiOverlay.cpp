/*
 * Draws the scene's canvases each time the renderer runs its overlays: the constructor registers
 * DrawCanvases, which walks each canvas and draws the graphics that can be seen. Visibility is
 * judged in canvas pixels; the canvas scale then turns clips and transforms into the renderer's
 * reference pixels. One ClipState per canvas carries the current clip from graphic to graphic.
 */
#include "platform/ui/UiOverlay.h"

#include <optional>

#include "platform/render/Affine2D.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace {

// Keeps one clip pushed at a time: the walk already intersects nested masks.
class ClipState {
public:
    explicit ClipState(Renderer& renderer) : m_renderer(renderer) {}
    // Pops a clip still pushed when the walk ends, so it does not carry over into the next canvas.
    ~ClipState() { Set(std::nullopt); }
    ClipState(const ClipState&) = delete;
    ClipState& operator=(const ClipState&) = delete;

    void Set(const std::optional<UiRect>& clip) {
        // Neighbouring graphics under the same mask share one push.
        if (clip == m_current) return;
        if (m_current) m_renderer.PopClip();
        if (clip) m_renderer.PushClip(clip->min(), clip->max());
        m_current = clip;
    }

private:
    Renderer& m_renderer;
    std::optional<UiRect> m_current;
};

}  // namespace

// The callback holds the scene by reference, so the scene must outlive the overlay.
UiOverlay::UiOverlay(const Scene& scene, int order)
    : m_overlay(Renderer::AddOverlay(
          order, [&scene](Renderer& renderer) { DrawCanvases(scene, renderer); })) {}

void UiOverlay::DrawCanvases(const Scene& scene, Renderer& renderer) {
    for (Canvas* canvas : Canvas::InDrawOrder(scene)) {
        const float scale = canvas->scale();
        const glm::mat3 canvasToScreen = Scale2D(glm::vec2(scale));
        ClipState clip(renderer);
        const UiRect screen{glm::vec2(0.0f), canvas->size()};
        WalkCanvas(*canvas, [&](const UiNode& node) {
            if (node.alpha <= 0.0f) return;
            // Rows scrolled out of a list are skipped, not drawn and clipped away.
            const UiRect visible =
                node.space.CanvasBounds().Intersect(node.clip ? *node.clip : screen);
            // Disjoint rectangles intersect to size zero, not a negative one: x 1100 to 1200
            // against a 1080 wide screen gives width 0.
            if (visible.size.x <= 0.0f || visible.size.y <= 0.0f) return;
            for (const Graphic* graphic : node.graphics) {
                if (node.clip) {
                    clip.Set(UiRect{node.clip->position * scale, node.clip->size * scale});
                } else {
                    clip.Set(std::nullopt);
                }
                graphic->Draw(renderer, node.space.rect, canvasToScreen * node.space.toCanvas,
                              node.alpha);
            }
        });
    }
}

}  // namespace engine
