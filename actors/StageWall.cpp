#include "actors/StageWall.h"

#include <algorithm>
#include <glm/common.hpp>

#include "actors/WindowShape.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {
const engine::TypeRegistration<StageWall> stageWallRegistration("StageWall", [](auto& t) {
    t.Field("border", &StageWall::border);
});
}  // namespace

void StageWall::Start() {
    if (border == StageBorder::None) return;
    auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
    if (!box) {
        engine::log::Warning("StageWall: the border wall {} has no box to move",
                             gameObject().name());
        return;
    }
    const glm::vec2 scale = glm::abs(glm::vec2(transform().lossyScale()));
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    // The axis across the wall, the one along it, and which way across it
    // the stage lies.
    const int across = border == StageBorder::Left || border == StageBorder::Right ? 0 : 1;
    const int along = 1 - across;
    const float inwards =
        border == StageBorder::Left || border == StageBorder::Bottom ? 1.0f : -1.0f;

    glm::vec3 position = transform().position();
    const glm::vec2 centre = glm::vec2(position) + box->offset * scale;
    const glm::vec2 size = box->size * scale;
    const float outer = centre[across] - inwards * size[across] * 0.5f;
    const float inner = AspectUtility::InnerFace(border);
    // Never thinner than the stage made it: a face moved outwards takes the
    // outer face with it.
    const float thickness = std::max(size[across], (inner - outer) * inwards);
    // Along the wall it reaches past both ends of the visible edge, into
    // the walls that close the corners.
    const AspectUtility::Area visible = AspectUtility::Visible();
    const float start = std::min(centre[along] - size[along] * 0.5f,
                                 visible.min[along] - AspectUtility::CORNER_REACH);
    const float end = std::max(centre[along] + size[along] * 0.5f,
                               visible.max[along] + AspectUtility::CORNER_REACH);

    glm::vec2 newCentre;
    newCentre[across] = inner - inwards * thickness * 0.5f;
    newCentre[along] = (start + end) * 0.5f;
    glm::vec2 newSize;
    newSize[across] = thickness;
    newSize[along] = end - start;
    box->size = newSize / scale;
    const glm::vec2 newPosition = newCentre - box->offset * scale;
    transform().SetPosition({newPosition, position.z});
}
