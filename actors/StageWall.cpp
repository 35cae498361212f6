#include "actors/StageWall.h"

#include "actors/WindowShape.h"
#include "platform/scene/Field.h"
#include "platform/scene/Transform.h"

namespace {
const engine::TypeRegistration<StageWall> stageWallRegistration("StageWall");
}  // namespace

void StageWall::Start() {
    if (AspectUtility::Inset == 0.0f) return;
    const glm::vec3 p = transform().position();
    transform().SetPosition(
        {p.x + p.x * AspectUtility::Inset, p.y, p.z + p.z * AspectUtility::currentAspectRatio});
}
