#pragma once
// A backend that draws nothing. It remembers what it was asked to draw since
// the last Forget(), so tests can read the geometry the renderer produced.

#include <vector>

#include "platform/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    struct Draw {
        const Texture* target = nullptr;  // nullptr: the main view
        const Texture* texture = nullptr;
        std::optional<IntRect> clip;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    struct Fill {
        const Texture* target = nullptr;
        glm::vec4 color{0.0f};
    };

    explicit NullRenderBackend(glm::ivec2 viewSize = {1080, 1920}) : m_viewSize(viewSize) {}

    glm::ivec2 SetTarget(const Texture* target) override;
    void Clear(const glm::vec4& color) override { m_clears.push_back({m_target, color}); }
    void SetClip(std::optional<IntRect> clip) override { m_clip = clip; }
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;

    void SetViewSize(glm::ivec2 viewSize) { m_viewSize = viewSize; }
    const std::vector<Draw>& draws() const { return m_draws; }
    const std::vector<Fill>& clears() const { return m_clears; }
    void Forget();

private:
    glm::ivec2 m_viewSize;
    const Texture* m_target = nullptr;
    std::optional<IntRect> m_clip;
    std::vector<Draw> m_draws;
    std::vector<Fill> m_clears;
};

}  // namespace engine
