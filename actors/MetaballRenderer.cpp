/*
 * Draws a group of balls as one liquid surface. Start records the balls, hides their sprites and
 * builds the grid; LateUpdate then rebuilds the mesh when a ball has moved or gone. `itemList` and
 * `_metaballs` run in parallel, one index for one ball, and must change together.
 */
#include "actors/MetaballRenderer.h"

#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Field.h"
#include "platform/scene/Transform.h"

namespace {
const engine::TypeRegistration<MetaballRenderer> metaballRendererRegistration(
    "MetaballRenderer", [](auto& t) {
        t.Field("items", &MetaballRenderer::items);
        t.Field("bounds", &MetaballRenderer::bounds);
        t.Field("gridResolution", &MetaballRenderer::gridResolution);
        t.Field("radius", &MetaballRenderer::radius);
        t.Field("sampleX", &MetaballRenderer::sampleX);
        t.Field("fillColor", &MetaballRenderer::fillColor);
        t.Field("rimColor", &MetaballRenderer::rimColor);
    });
}  // namespace

void MetaballRenderer::Start() {
    if (items) {
        for (const auto& child : items->children()) {
            itemList.emplace_back(child.get());
            // The blob is the liquid's picture; a ball's own would show its seams.
            if (auto* sprite = child->GetComponent<engine::SpriteRenderer>())
                sprite->SetEnabled(false);
            _metaballs.push_back({LocalPosition(*child), radius});
        }
    }
    // The width sets the cell size for both directions: a width of 10 over 50 columns gives cells
    // of 0.2, and the height covered follows from the number of rows.
    const float cellSize = bounds.z / gridResolution.x;
    _field.fillColor = fillColor;
    _field.rimColor = rimColor;
    _field.Build({bounds.x, bounds.y}, cellSize, static_cast<int>(std::floor(gridResolution.x)),
                 static_cast<int>(std::floor(gridResolution.y)), *_mesh);
    auto* meshRenderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!meshRenderer) meshRenderer = gameObject().AddComponent<engine::MeshRenderer>();
    meshRenderer->mesh = _mesh;
}

void MetaballRenderer::LateUpdate() {
    // `firstRun` forces one rebuild, since balls at rest since Start would not count as moved.
    if (!AnyBallMoved() && !firstRun) return;
    RebuildMesh();
    firstRun = false;
}

bool MetaballRenderer::AnyBallMoved() {
    bool moved = false;
    for (size_t i = 0; i < itemList.size(); ++i) {
        // A ball removed from the stage leaves the liquid.
        const engine::GameObject* ball = itemList[i].Get();
        // A vanished ball counts as a change, so RebuildMesh runs and drops its entry.
        if (!ball) return true;
        // Compared with the position at the last rebuild, not the last frame, so slow drift adds
        // up until it passes the threshold.
        moved =
            moved || glm::distance(LocalPosition(*ball), _metaballs[i].position) > MOVE_THRESHOLD;
    }
    return moved;
}

void MetaballRenderer::RebuildMesh() {
    size_t kept = 0;
    for (size_t i = 0; i < itemList.size(); ++i) {
        const engine::GameObject* ball = itemList[i].Get();
        if (!ball) continue;
        // Closes gaps in place: of A, gone, C, the last moves to index 1. `kept` never passes `i`,
        // so no unread entry is overwritten.
        itemList[kept] = itemList[i];
        _metaballs[kept] = {LocalPosition(*ball), _metaballs[i].radius};
        ++kept;
    }
    itemList.resize(kept);
    _metaballs.resize(kept);
    _field.Rebuild(_metaballs, sampleX, *_mesh);
}

glm::vec2 MetaballRenderer::LocalPosition(const engine::GameObject& ball) const {
    // Ball positions are taken into this object's own space, so moving it and its balls together
    // needs no rebuild.
    return glm::vec2(transform().InverseTransformPoint(ball.transform().position()));
}
