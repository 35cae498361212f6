#pragma once
// The debug view (--debug-draw), drawn over the picture and the UI through
// the renderer's overlays. In the main camera's world it outlines every
// fixture of the physics world: solid colliders by their body's kind,
// triggers, chains (the terrain's outlines are chains) and joints; on the
// screen it marks the pointer with the world position under it and keeps a
// legend of the colours. Layers above the engine add their own pieces
// through hooks (the game draws its stick's direction).
//
// Bodies are drawn at their physics poses: in a window the sprites sit at
// poses blended between steps, so a fast body's outline may lead its picture.

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/render/DebugPainter.h"
#include "platform/render/Renderer.h"

class b2World;

namespace engine {

class Camera;
class Input;
class Scene;

class PhysicsDebugView {
public:
    // After the UI.
    static constexpr int ORDER = 1000;

    // The painter starts in the world; `camera` is the main camera.
    using Hook = std::function<void(DebugPainter& painter, const Camera& camera)>;

    PhysicsDebugView(const Scene& scene, const Input& input);
    PhysicsDebugView(const PhysicsDebugView&) = delete;
    PhysicsDebugView& operator=(const PhysicsDebugView&) = delete;

    void AddHook(Hook hook) { m_hooks.push_back(std::move(hook)); }

    // Every fixture and joint of `world`, in the painter's current space
    // (Box2D's joints answer where they are only through non-const calls).
    static void DrawWorld(b2World& world, DebugPainter& painter);

private:
    void Draw(Renderer& renderer);
    void DrawPointer(DebugPainter& painter, const Camera& camera);

    const Scene& m_scene;
    const Input& m_input;
    std::vector<Hook> m_hooks;
    std::optional<glm::vec2> m_pointer;
    Renderer::Overlay m_overlay;
};

}  // namespace engine
