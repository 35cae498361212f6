/*
 * Places a pooled HP bar over its target on the canvas. Show stores the target and fill, then
 * SetPosition projects the target's position through the main camera and ClearOf pushes the result
 * down past the HUD's rectangles.
 */
#include "ui/Item_Hp.h"

#include <vector>

#include "platform/render/Camera.h"
#include "platform/scene/Field.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiConvert.h"
#include "ui/UIManager.h"

namespace {
const engine::TypeRegistration<Item_Hp> item_HpRegistration("Item_Hp", [](auto& t) {
    t.Field("m_offset", &Item_Hp::m_offset);
    t.Field("m_slider", &Item_Hp::m_slider);
});
}  // namespace

void Item_Hp::Initialize(engine::Canvas* canvas) {
    m_canvas = canvas;
}

void Item_Hp::Show(engine::GameObject* target, float ratio) {
    m_target = target;
    // Kept apart from the reference so ReturnHP can still name the target once it is gone; 0 means
    // no target.
    m_targetInstanceID = target ? target->GetInstanceID() : 0;
    if (m_slider) m_slider->fillAmount = ratio;
    hp = ratio;
    SetPosition();
    gameObject().SetActive(true);
}

void Item_Hp::SetPosition() {
    if (!m_target || !m_canvas) return;
    const engine::Camera* main = engine::Camera::Main(scene());
    if (!main) return;
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const glm::vec2 over = engine::WorldToCanvas(
        *main, *m_canvas, m_target->transform().position() + glm::vec3(0.0f, m_offset, 0.0f));
    std::vector<engine::UiRect> covers = UIManager::instance()->HudCovers();
    // Nor may a bar leave the top of the view.
    constexpr float FAR = 1.0e5f;
    // This cover spans everything above y = 0, so a bar poking out of the top is moved down like
    // one under the HUD.
    covers.push_back({{-FAR, -FAR}, {2.0f * FAR, FAR}});
    rect->SetCanvasPosition(ClearOf(over, rect->rect().size, covers));
}

glm::vec2 Item_Hp::ClearOf(glm::vec2 centre, glm::vec2 size,
                           std::span<const engine::UiRect> covers) {
    // A bar only ever moves down, so it never comes back under a cover it
    // has left: every cover moves it at most once.
    for (size_t pass = 0; pass <= covers.size(); ++pass) {
        bool moved = false;
        for (const engine::UiRect& cover : covers) {
            const glm::vec2 lo = centre - size * 0.5f;
            const glm::vec2 hi = centre + size * 0.5f;
            // Edges that merely touch count as apart.
            const bool apart = hi.x <= cover.min().x || lo.x >= cover.max().x ||
                               hi.y <= cover.min().y || lo.y >= cover.max().y;
            if (apart) continue;
            // With a cover ending at y 100 and a bar 20 high, the centre goes to 118 and the bar's
            // top to 108.
            centre.y = cover.max().y + COVER_GAP + size.y * 0.5f;
            moved = true;
        }
        // A move can put the bar under a cover already checked, so passes repeat until one moves
        // nothing.
        if (!moved) break;
    }
    return centre;
}

void Item_Hp::ReturnHP() {
    UIManager::instance()->ReturnHP(m_targetInstanceID, this);
}
