#pragma once
// The drawing API every drawable and the UI use. Calls are given in a
// "space" (world units of a camera, reference pixels of the UI) that a 2D
// affine map takes to the pixels of the current target. Triangles with the
// same texture are gathered into one backend call.
//
// The UI draws after the world through overlays: a function registered with
// AddOverlay is called every drawn frame, in order of `order` (then of
// registration), with the renderer on the main view in reference space —
// 1080×1920 pixels, origin at the top left, y down, the same coordinates as
// pointer events. Overlays are kept until their handle is destroyed.

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/IntRect.h"
#include "platform/render/TextStyle.h"
#include "platform/render/Vertex.h"

namespace engine {

class RenderBackend;
class Texture;

// A rectangle in the current space; each corner samples the texture at the
// matching corner of the uv rectangle, so swapping uvMin and uvMax flips it.
struct Quad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    const Texture* texture = nullptr;  // nullptr: plain colour
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec4 color{1.0f};
};

class Renderer {
public:
    using OverlayDraw = std::function<void(Renderer&)>;

    // Removes its overlay when destroyed or reset.
    class [[nodiscard]] Overlay {
    public:
        Overlay() = default;
        explicit Overlay(int id) : m_id(id) {}
        Overlay(Overlay&& other) noexcept : m_id(std::exchange(other.m_id, 0)) {}
        Overlay& operator=(Overlay&& other) noexcept;
        ~Overlay() { Reset(); }
        void Reset();
        bool active() const { return m_id != 0; }

    private:
        int m_id = 0;
    };

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
    };

    explicit Renderer(RenderBackend& backend);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Overlay AddOverlay(int order, OverlayDraw draw);
    // Calls every overlay on the main view in reference space.
    void DrawOverlays();

    // Starts drawing into `target` (nullptr: the main view); the clip is
    // lifted and the space is the target's pixels.
    void BeginTarget(const Texture* target);
    const Texture* target() const { return m_target; }
    glm::vec2 targetSize() const { return m_targetSize; }
    // Fills the whole current target.
    void Clear(const glm::vec4& color);

    const glm::mat3& space() const { return m_space; }
    void SetSpace(const glm::mat3& spaceToPixels);
    // Reference pixels (1080×1920, top left, y down) stretched over the target.
    void SetReferenceSpace();

    // `transform` maps the vertices into the current space first.
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, const glm::mat3& transform = glm::mat3(1.0f));
    void DrawQuad(const Quad& quad, const glm::mat3& transform = glm::mat3(1.0f));
    // Draws text with its block aligned to `anchor` as the style says.
    // Text lays out with y down: world text passes a transform that flips y.
    void DrawText(std::string_view text, glm::vec2 anchor, const TextStyle& style,
                  const glm::mat3& transform = glm::mat3(1.0f));

    // Limits drawing to the rectangle (in the current space) within the
    // enclosing clip, until the matching PopClip.
    void PushClip(glm::vec2 min, glm::vec2 max);
    void PopClip();

    // Ahead of the frame that first shows them: uploads `texture`, and
    // rasterises the glyphs of `text` at `size` units of the current space
    // on the current target, uploading the pages they land on. That frame
    // then draws without the work.
    void Prepare(const Texture& texture);
    void PrepareText(std::string_view text, float size);

    // Sends the gathered triangles to the backend.
    void Flush();
    const Stats& stats() const { return m_stats; }
    void ResetStats() { m_stats = {}; }

private:
    // Starts a new backend call when the texture changes.
    void Batch(const Texture* texture);
    // A quad whose corners `min`..`max` the map takes to target pixels.
    void EmitQuad(const Quad& quad, const glm::mat3& toPixels);
    void ApplyClip();
    // Everything is clipped away (an empty clip rectangle).
    bool ClippedAway() const { return !m_clips.empty() && m_clips.back().Empty(); }

    RenderBackend& m_backend;
    const Texture* m_target = nullptr;
    glm::vec2 m_targetSize{0.0f};
    glm::mat3 m_space{1.0f};
    std::vector<IntRect> m_clips;
    const Texture* m_batchTexture = nullptr;
    std::vector<Vertex> m_vertices;  // in target pixels
    std::vector<int> m_indices;
    Stats m_stats;
};

}  // namespace engine
