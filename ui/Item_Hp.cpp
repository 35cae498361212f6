#include "ui/Item_Hp.h"

#include "game/CommonFunc.h"
#include "platform/render/Camera.h"
#include "platform/scene/Field.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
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
    const glm::vec2 local = CommonFunc::WorldToUISpace(
        *main, *m_canvas, m_target->transform().position(), 0.0f, m_offset);
    transform().SetLocalPosition(glm::vec3(local, 0.0f));
}

void Item_Hp::ReturnHP() {
    UIManager::instance()->ReturnHP(m_targetInstanceID, this);
}
