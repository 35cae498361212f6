#pragma once
// One HP bar over a damaged object, borrowed from the UI root's pool. It is
// placed when shown or refreshed, and does not follow its target in between.
// A bar that would fall under the HUD (an enemy high on the stage) goes just
// below the HUD's widget instead, where the player can read it.

#include <span>

#include "actors/HpBar.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiRect.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

class Item_Hp : public HpBar {
public:
    // The canvas the bar is placed on.
    void Initialize(engine::Canvas* canvas);
    // Follows `target` with the fill `ratio` (0..1) and shows the bar.
    void Show(engine::GameObject* target, float ratio);
    // Over the target's world position, clear of the HUD; skipped once the
    // target is gone.
    void SetPosition();
    // Where a bar of `size` centred at `centre` goes (canvas pixels, y down):
    // below every cover it would overlap, so no cover hides any of it.
    static glm::vec2 ClearOf(glm::vec2 centre, glm::vec2 size,
                             std::span<const engine::UiRect> covers);
    // The room left between a cover and a bar moved below it, in canvas pixels.
    static constexpr float COVER_GAP = 8.0f;
    // Gives the bar back to the UI root's pool.
    void ReturnHP();

    float Hp() const override { return hp; }
    int TargetInstanceID() const { return m_targetInstanceID; }
    engine::GameObject* Target() const override { return m_target.Get(); }

    // Layout.
    float m_offset = 0.0f;  // world units above the target's position
    engine::Ref<engine::Image> m_slider;

private:
    int m_targetInstanceID = 0;
    engine::Ref<engine::GameObject> m_target;
    engine::Ref<engine::Canvas> m_canvas;
    float hp = 0.0f;
};
