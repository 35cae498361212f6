#pragma once
// A contact event as the step collects it: values and weak handles only, so
// that handlers run after the step may destroy anything it names.

#include <array>
#include <glm/glm.hpp>

#include "platform/physics/Collision2D.h"
#include "platform/scene/Ref.h"

namespace engine {

struct ContactEvent {
    enum class Kind { CollisionEnter, TriggerEnter, TriggerExit };

    Kind kind = Kind::CollisionEnter;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    // Collisions only: world points, the normal pointing from a to b, and
    // b's velocity relative to a's at the first point.
    std::array<glm::vec2, Collision2D::MAX_CONTACTS> points{};
    std::array<float, Collision2D::MAX_CONTACTS> separations{};
    int pointCount = 0;
    glm::vec2 normal{0.0f};
    glm::vec2 relativeVelocity{0.0f};
};

}  // namespace engine
