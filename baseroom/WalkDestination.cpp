/*
 * Keeps a floor rectangle as two corner offsets from the object's position; the offsets are
 * registered by name, and both the random pick and the hit test work from them.
 */
#include "baseroom/WalkDestination.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace {
const engine::TypeRegistration<WalkDestination> walkDestinationRegistration(
    "WalkDestination", [](auto& t) {
        t.Field("edge01", &WalkDestination::edge01);
        t.Field("edge02", &WalkDestination::edge02);
    });
}  // namespace

glm::vec3 WalkDestination::GetRandomDestination() {
    engine::Random& random = scene().random();
    const float x = random.Range(edge01.x, edge02.x);
    const float z = random.Range(edge01.z, edge02.z);
    return transform().position() + glm::vec3(x, 0.0f, z);
}

bool WalkDestination::Contains(const glm::vec3& point, float margin) const {
    // Only the position is taken off, so turning or scaling the object does not change the area.
    const glm::vec3 local = point - transform().position();
    const auto within = [margin](float value, float a, float b) {
        // The corners may come in either order: a = 2, b = -1 and margin 0.5 accept -1.5 to 2.5.
        return value >= std::min(a, b) - margin && value <= std::max(a, b) + margin;
    };
    return within(local.x, edge01.x, edge02.x) && within(local.z, edge01.z, edge02.z);
}
