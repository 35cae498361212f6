/*
 * Maps between world and view pixels, and finds the cameras of a scene that are to draw. Both
 * point conversions use the matrix of WorldToView, so they stay exact opposites in the view plane.
 * Every live camera sits in one list shared by all scenes, joined in the constructor and left in
 * the destructor. ActiveCameras filters and sorts that list anew on each call, and Main chooses
 * from its order.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/input/Input.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Drawable.h"
#include "platform/render/LiveList.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

// Built on first use, so it does not depend on the order in which static objects of different
// files are initialised.
LiveList<Camera>& Cameras() {
    static LiveList<Camera> cameras;
    return cameras;
}

const TypeRegistration<Camera> cameraRegistration("Camera", [](auto& type) {
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("clear", &Camera::clear);
    type.Field("depth", &Camera::depth);
    type.Field("targetTexture", &Camera::targetTexture);
    type.Field("cullingMask", &Camera::cullingMask);
});

}  // namespace

Camera::Camera() {
    Cameras().Add(this, m_slot);
}

Camera::~Camera() {
    Cameras().Remove(m_slot);
}

glm::vec2 Camera::ScreenSize() const {
    if (targetTexture) return targetTexture->size();
    return {Input::REFERENCE_WIDTH, Input::REFERENCE_HEIGHT};
}

glm::mat3 Camera::WorldToView(glm::vec2 viewSize) const {
    // The view is twice orthographicSize high: 1920 / (2 * 9.6) gives 100 pixels per unit. A size
    // of 0 would divide by zero and leave no inverse for ScreenToWorldPoint.
    const float pixelsPerUnit = viewSize.y / (2.0f * orthographicSize);
    glm::vec2 position{0.0f};
    float angle = 0.0f;
    if (gameObjectPtr()) {
        position = glm::vec2(transform().position());
        angle = glm::radians(transform().angleZ());
    }
    // Turning the camera turns the world the other way on the screen.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const glm::mat3 unturn(glm::vec3(c, -s, 0.0f), glm::vec3(s, c, 0.0f),
                           glm::vec3(0.0f, 0.0f, 1.0f));
    // Applied from right to left: camera to the origin, rotation undone, scale with y flipped
    // because pixels run down, origin to the middle. In a 1080×1920 view at 100 pixels per unit,
    // an unturned camera at (2, 0) puts (3, 1) at (640, 860).
    return Translation2D(viewSize * 0.5f) * Scale2D({pixelsPerUnit, -pixelsPerUnit}) * unturn *
           Translation2D(-position);
}

glm::vec2 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ApplyPoint(WorldToView(ScreenSize()), glm::vec2(world));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec2 screen) const {
    return {ApplyPoint(glm::inverse(WorldToView(ScreenSize())), screen), 0.0f};
}

float Camera::HalfWidth() const {
    const glm::vec2 size = ScreenSize();
    return orthographicSize * size.x / size.y;
}

bool Camera::DrawsLayer(int layer) const {
    return LayerInMask(layer, cullingMask);
}

std::vector<Camera*> Camera::ActiveCameras(const Scene& scene) {
    std::vector<Camera*> found;
    for (Camera* camera : Cameras().members()) {
        if (camera->gameObjectPtr() && &camera->scene() == &scene && camera->isActiveAndEnabled()) {
            found.push_back(camera);
        }
    }
    std::sort(found.begin(), found.end(), [](const Camera* a, const Camera* b) {
        // False sorts before true, so cameras with a texture come first and the main view can show
        // what they drew. The instance id settles equal depths, which std::sort alone would leave
        // in no fixed order.
        return std::make_tuple(!a->targetTexture, a->depth, a->GetInstanceID()) <
               std::make_tuple(!b->targetTexture, b->depth, b->GetInstanceID());
    });
    return found;
}

Camera* Camera::Main(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* camera : ActiveCameras(scene)) {
        // Skipped even when tagged. Among several tagged cameras the one with the lowest depth
        // wins; with no camera for the main view the result is nullptr.
        if (camera->targetTexture) continue;
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

}  // namespace engine
