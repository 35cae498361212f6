#pragma once
// An orthographic camera. It shows the world around its object's position:
// `orthographicSize` world units from the centre to the top of the view. A
// camera with a target texture draws into it (a sprite can show that
// texture); the others draw into the main view, lowest depth first.
//
// Screen points are those of pointer events: reference pixels (1080×1920,
// origin at the top left, y down) for the main view, the texture's pixels
// for a render-target camera.

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/Field.h"

namespace engine {

class Scene;

class Camera final : public Component {
public:
    enum class ClearMode { Color, None };

    float orthographicSize = 9.6f;                          // 1 world unit is 100 reference pixels
    glm::vec4 backgroundColor{0.749f, 0.910f, 1.0f, 1.0f};  // #BFE8FF
    ClearMode clear = ClearMode::Color;
    float depth = 0.0f;
    Asset<Texture> targetTexture;
    int cullingMask = -1;  // every layer

    Camera();
    ~Camera() override;

    // The size of what the camera draws into, in screen points.
    glm::vec2 ScreenSize() const;
    // World points to the pixels of a view `viewSize` pixels large.
    glm::mat3 WorldToView(glm::vec2 viewSize) const;
    glm::vec2 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point under a screen point, at z = 0.
    glm::vec3 ScreenToWorldPoint(glm::vec2 screen) const;
    // Half the width of the view in world units.
    float HalfWidth() const;
    bool DrawsLayer(int layer) const;

    // The active cameras of `scene` in drawing order: those with a target
    // texture first, then by depth, then by creation.
    static std::vector<Camera*> ActiveCameras(const Scene& scene);
    // The camera tagged "MainCamera", else the first that draws into the main view.
    static Camera* Main(const Scene& scene);

private:
    size_t m_slot = 0;
};

template <>
struct EnumNames<Camera::ClearMode> {
    static constexpr std::array names{"Color", "None"};
};

}  // namespace engine
