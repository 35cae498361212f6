/*
 * Works out the position afresh from the scene's clock on each update, so no error builds up and
 * the frame rate doesn't change the path. Angles feeds both the point and the velocity, which
 * keeps the heading true to the curve.
 */
#include "demo/CurveMover.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {
const TypeRegistration<CurveMover> curveMoverRegistration("CurveMover", [](auto& t) {
    t.Field("centre", &CurveMover::centre);
    t.Field("extent", &CurveMover::extent);
    t.Field("frequency", &CurveMover::frequency);
    t.Field("phase", &CurveMover::phase);
    t.Field("faceTravel", &CurveMover::faceTravel);
});
}  // namespace

namespace {
glm::vec2 Angles(const CurveMover& curve, float seconds) {
    return glm::two_pi<float>() * curve.frequency * seconds +
           glm::vec2(glm::radians(curve.phase), 0.0f);
}
}  // namespace

glm::vec2 CurveMover::PointAt(float seconds) const {
    const glm::vec2 angle = Angles(*this, seconds);
    return centre + extent * glm::vec2(std::sin(angle.x), std::sin(angle.y));
}

// The time derivative of PointAt: with the default fields, 0 seconds gives about (18.85, 12.57), a
// heading of 33.7 degrees.
glm::vec2 CurveMover::VelocityAt(float seconds) const {
    const glm::vec2 angle = Angles(*this, seconds);
    return glm::two_pi<float>() * frequency * extent *
           glm::vec2(std::cos(angle.x), std::cos(angle.y));
}

void CurveMover::Update() {
    const auto seconds = static_cast<float>(scene().time().time);
    transform().SetPosition(glm::vec3(PointAt(seconds), 0.0f));
    const glm::vec2 velocity = VelocityAt(seconds);
    // Without velocity, as with a zero extent, there is no heading, so the last angle stays.
    if (faceTravel && glm::length(velocity) > 0.0f)
        transform().SetAngleZ(glm::degrees(std::atan2(velocity.y, velocity.x)));
}

}  // namespace engine
