/*
 * Moves one pooled drop along two timed legs and pays out at the end. Show resets the clocks and
 * fixes the points and durations, then Update runs the first leg, the second, and finally Land,
 * which credits gold and hands the drop back to the UI root.
 */
#include "ui/Item_Drop.h"

#include <algorithm>

#include "data/user/UserDataManager.h"
#include "game/CommonFunc.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIManager.h"

namespace {
const engine::TypeRegistration<Item_Drop> item_DropRegistration("Item_Drop", [](auto& t) {
    t.Field("rectTransform", &Item_Drop::rectTransform);
    t.Field("m_gold", &Item_Drop::m_gold);
    t.Field("m_dropAnimation01", &Item_Drop::m_dropAnimation01);
    t.Field("m_time01", &Item_Drop::m_time01);
    t.Field("m_dropAnimation02", &Item_Drop::m_dropAnimation02);
    t.Field("m_time02", &Item_Drop::m_time02);
});
}  // namespace

void Item_Drop::Initialize(engine::Canvas* canvas) {
    m_uiCanvas = canvas;
}

glm::vec2 Item_Drop::ToCanvas(glm::vec3 point, bool isUI) const {
    // Without a canvas, or when the conversion yields nothing, the point's own x and y are used.
    if (isUI || !m_uiCanvas) return glm::vec2(point);
    return CommonFunc::WorldToUIWorldSpace(*m_uiCanvas, point, 0.0f).value_or(glm::vec2(point));
}

void Item_Drop::Show(ItemType type, glm::vec3 startPosition01_, glm::vec3 startPosition02_,
                     glm::vec2 endPosition_, int addValue, int index, bool isUI) {
    m_curTime01 = 0.0f;
    m_curTime02 = 0.0f;
    itemType = type;
    if (m_gold) m_gold->SetActive(itemType == ItemType::Gold);
    startPosition01 = ToCanvas(startPosition01_, isUI);
    startPosition02 = ToCanvas(startPosition02_, isUI);
    endPosition = endPosition_;
    m_position = startPosition01;
    m_addValue = addValue;
    m_time01_01 = m_time01;
    // Only the second leg grows with the index: at 1 second, index 3 takes 1.09, so a burst
    // spreads out together and lands in turn.
    m_time02_01 = m_time02 + static_cast<float>(index) * INDEX_DELAY;
    // Placed before it is activated, so it does not appear where its last flight ended.
    SetPosition();
    gameObject().SetActive(true);
}

void Item_Drop::SetPosition() {
    if (rectTransform) rectTransform->SetCanvasPosition(m_position);
    glm::vec3 local = transform().localPosition();
    local.z = 0.0f;
    transform().SetLocalPosition(local);
}

bool Item_Drop::Advance(float& elapsed, float duration, const engine::AnimationCurve& curve,
                        glm::vec2 from, glm::vec2 to) {
    // A leg of zero length ends here, before the division below.
    if (elapsed >= duration) return false;
    elapsed += scene().time().deltaTime;
    // The last step can overshoot the duration; the clamp keeps the drop between the leg's two
    // points.
    const float t = std::clamp(curve.Evaluate(elapsed / duration), 0.0f, 1.0f);
    m_position = from + (to - from) * t;
    SetPosition();
    // Still true on the step that finishes the leg, so the next leg or the landing waits for the
    // following Update.
    return true;
}

void Item_Drop::Update() {
    if (Advance(m_curTime01, m_time01_01, m_dropAnimation01, startPosition01, startPosition02))
        return;
    if (Advance(m_curTime02, m_time02_01, m_dropAnimation02, startPosition02, endPosition)) return;
    Land();
}

void Item_Drop::Land() {
    if (itemType == ItemType::Gold) UserDataManager::instance()->AddGoldDrop(m_addValue);
    m_addValue = 0;
    UIManager::instance()->ReturnDropItem(this);
}
