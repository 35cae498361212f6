#pragma once
// One HP bar over a damaged object, borrowed from the UI root's pool. It is
// placed when shown or refreshed, and does not follow its target in between.

#include "actors/HpBar.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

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
    // Over the target's world position; skipped once the target is gone.
    void SetPosition();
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
