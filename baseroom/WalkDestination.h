#pragma once
// A rectangle of the room's floor that walkers walk to: the area's position
// plus offsets to two opposite corners (only x and z count).

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Field.h"

class WalkDestination : public engine::Component {
public:
    glm::vec3 edge01{0.0f};
    glm::vec3 edge02{0.0f};

    // A random point of the area, on the area's height.
    glm::vec3 GetRandomDestination();
    // Whether `point` lies over the area (x and z, edges included, within `margin`).
    bool Contains(const glm::vec3& point, float margin = 0.0f) const;
};
