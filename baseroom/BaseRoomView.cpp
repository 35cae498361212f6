/*
 * Turns the sprites below the view's object into a sorted list and draws one quad for each that
 * has a visible size. Draw asks Collect for the list, and Collect gathers it afresh by walking the
 * object tree, so moves and switched-off objects show at once. The list lives in a shared buffer:
 * the reference Collect returns holds its contents only until the next call.
 */
#include "baseroom/BaseRoomView.h"

#include <algorithm>

#include "baseroom/RoomSprite.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace {
const engine::TypeRegistration<BaseRoomView> baseRoomViewRegistration("BaseRoomView", [](auto& t) {
    t.Field("depthScale", &BaseRoomView::depthScale);
    t.Field("shear", &BaseRoomView::shear);
    engine::Drawable::DescribeSorting(t);
});
}  // namespace

void BaseRoomView::CollectBelow(const engine::GameObject& object,
                                const ObliqueProjection& projection) const {
    // An inactive object hides its whole branch, since its children are not visited.
    if (!object.activeSelf()) return;
    for (const auto& component : object.components()) {
        const auto* sprite = dynamic_cast<const RoomSprite*>(component.get());
        if (!sprite || !sprite->enabled()) continue;
        const glm::vec3 at = sprite->transform().position();
        // The bias changes only the order, not the place: at z 4 with bias 1 a sprite sorts as
        // depth 5, before one at 4.5.
        m_entries.push_back({sprite, at.z + sprite->depthBias, projection.Project(at)});
    }
    for (const auto& child : object.children()) CollectBelow(*child, projection);
}

const std::vector<BaseRoomView::Entry>& BaseRoomView::Collect() const {
    m_entries.clear();
    if (gameObject().activeInHierarchy()) CollectBelow(gameObject(), Projection());
    // Stable, so sprites equal in depth and order keep their tree order, parents before children,
    // and don't flicker between frames.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return ObliqueProjection::DrawsBefore(a.depth, a.sprite->sortingOrder, b.depth,
                                              b.sprite->sortingOrder);
    });
    return m_entries;
}

void BaseRoomView::Draw(engine::Renderer& renderer) const {
    for (const Entry& entry : Collect()) {
        const RoomSprite& sprite = *entry.sprite;
        const glm::vec3 scale = sprite.transform().lossyScale();
        const glm::vec2 extent = sprite.size * glm::vec2(scale.x, scale.y);
        if (extent.x <= 0.0f || extent.y <= 0.0f) continue;
        // With size 2 by 3, pivot (0.5, 0) and position (5, 1), the quad runs from (4, 1) to (6,
        // 4).
        const glm::vec2 low = entry.at - sprite.pivot * extent;
        // World y points up and picture rows go down, so the bottom edge samples v = 1.
        const bool mirrored = sprite.Mirrored();
        const glm::vec2 uvLow{mirrored ? 1.0f : 0.0f, 1.0f};
        const glm::vec2 uvHigh{1.0f - uvLow.x, 0.0f};
        renderer.DrawQuad(
            {low, low + extent, sprite.sprite.asset.get(), uvLow, uvHigh, sprite.color});
    }
}
