#pragma once
// Moves its object on a closed curve (a Lissajous figure: a sine on each
// axis), so whatever it carries, a trail or particles, has motion to show.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

class CurveMover final : public Component {
public:
    glm::vec2 centre{0.0f};
    glm::vec2 extent{3.0f, 1.0f};     // half the curve's width and height
    glm::vec2 frequency{1.0f, 2.0f};  // turns a second along x and y
    float phase = 0.0f;               // degrees, added along x
    bool faceTravel = true;           // turns the object's x axis along the way it moves

    // The point of the curve at game time `seconds`.
    glm::vec2 PointAt(float seconds) const;
    // The direction of travel there (not normalised).
    glm::vec2 VelocityAt(float seconds) const;
    void Update() override;
};

}  // namespace engine
