#pragma once
// What a drawing backend does: triangles in the pixels of a target (the main
// view or a render-target texture). The Renderer turns sprites, lines, text
// and particles into these calls; SDL and the null backend carry them out.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <span>

#include "platform/render/IntRect.h"
#include "platform/render/Vertex.h"

namespace engine {

class Texture;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws into `target` from now on (nullptr: the main view) and returns
    // its size in pixels. The clip is lifted.
    virtual glm::ivec2 SetTarget(const Texture* target) = 0;
    // Fills the whole current target with `color`, alpha included.
    virtual void Clear(const glm::vec4& color) = 0;
    // Limits drawing to `clip` (pixels of the current target); nullopt lifts it.
    virtual void SetClip(std::optional<IntRect> clip) = 0;
    // Triangles with positions in target pixels; `texture` null draws colour only.
    virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;
    // Makes `texture` ready to draw (uploads it), so the frame that first
    // shows it does not pay for that. Backends without uploads do nothing.
    virtual void Prepare(const Texture& /*texture*/) {}
};

}  // namespace engine
