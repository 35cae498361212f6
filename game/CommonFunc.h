#pragma once
// Geometry helpers the stage, the actors and the screens share: the launch
// angle, placing widgets over world objects, and a random order.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

class CommonFunc {
public:
    // The turn about the view axis, in degrees within [0, 360), of the
    // shortest rotation taking straight up onto `to` - `from`: counter-
    // clockwise from up for directions in the x-y plane (left 90, down 180,
    // right 270). Straight down turns about the view axis; `from` = `to` gives 0.
    static float CalculateAngle(const glm::vec3& from, const glm::vec3& to);

    // Where `worldPos` moved by (offsetX, offsetY) appears through `cam`, as
    // a point of the canvas's own rectangle (canvas pixels from its top
    // left, y down): the anchored position of a child anchored there.
    static glm::vec2 WorldToUISpace(const engine::Camera& cam, const engine::Canvas& parentCanvas,
                                    const glm::vec3& worldPos, float offsetX, float offsetY);
    // Where `worldPos` raised by `offset` appears through the main camera, as
    // a canvas point (RectTransform::SetCanvasPosition takes it); none, with
    // a logged line, when the scene has no main camera.
    static std::optional<glm::vec2> WorldToUIWorldSpace(const engine::Canvas& parentCanvas,
                                                        const glm::vec3& worldPos, float offset);

    // A uniform random order of 0 .. count - 1, drawn from the scene's
    // seeded generator so that a run replays the same; empty when `count`
    // is 0 or less.
    static std::vector<int> ShuffleIndex(int count);
};
