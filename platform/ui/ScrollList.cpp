#include "platform/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/TimeMode.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

const TypeRegistration<ScrollList> scrollListType("ScrollList", [](auto& t) {
    t.Field("content", &ScrollList::content);
    t.Field("viewport", &ScrollList::viewport);
    t.Field("direction", &ScrollList::direction);
    t.Field("inertia", &ScrollList::inertia);
    t.Field("decelerationRate", &ScrollList::decelerationRate);
});

// A fling slower than this has stopped.
constexpr float REST_SPEED = 1.0f;
// How quickly the measured speed follows the finger (per second).
constexpr float VELOCITY_FOLLOW = 10.0f;

}  // namespace

ScrollList::Travel ScrollList::Measure() const {
    if (!content) return {};
    const GameObject& view = viewport ? viewport->gameObject() : gameObject();
    const UiRect v = SpaceOf(view).CanvasBounds();
    const UiRect c = content->space().CanvasBounds();
    const int a = axis();
    return {std::max(0.0f, c.size[a] - v.size[a]), v.position[a] - c.position[a]};
}

bool ScrollList::MoveBy(float amount) {
    if (!content) return false;
    const Travel travel = Measure();
    const float wanted = travel.offset - amount;
    const float allowed = std::clamp(wanted, 0.0f, travel.range);
    const float shift = travel.offset - allowed;
    if (shift != 0.0f) {
        glm::vec2 step(0.0f);
        step[axis()] = shift;
        content->SetCanvasPosition(content->canvasPosition() + step);
        onValueChanged.Emit(normalizedPosition());
    }
    return allowed != wanted;
}

float ScrollList::normalizedPosition() const {
    const Travel travel = Measure();
    return travel.range > 0.0f ? std::clamp(travel.offset / travel.range, 0.0f, 1.0f) : 0.0f;
}

void ScrollList::SetNormalizedPosition(float position) {
    const Travel travel = Measure();
    MoveBy(travel.offset - std::clamp(position, 0.0f, 1.0f) * travel.range);
    m_velocity = 0.0f;
}

void ScrollList::OnBeginDrag(const PointerEventData& /*event*/) {
    m_dragging = true;
    m_velocity = 0.0f;
    m_dragMoved = 0.0f;
}

void ScrollList::OnDrag(const PointerEventData& event) {
    const float amount = event.delta[axis()];
    MoveBy(amount);
    m_dragMoved += amount;
}

void ScrollList::OnEndDrag(const PointerEventData& /*event*/) {
    m_dragging = false;
    if (!inertia) m_velocity = 0.0f;
}

void ScrollList::LateUpdate() {
    const float dt = DeltaFor(scene().time(), TimeMode::Real);
    if (dt <= 0.0f) return;
    if (m_dragging) {
        const float measured = m_dragMoved / dt;
        m_velocity += (measured - m_velocity) * std::min(1.0f, dt * VELOCITY_FOLLOW);
        m_dragMoved = 0.0f;
        return;
    }
    if (m_velocity != 0.0f) {
        m_velocity *= std::pow(decelerationRate, dt);
        if (std::abs(m_velocity) < REST_SPEED) m_velocity = 0.0f;
    }
    // Also pulls content back inside when it shrank or the list was resized.
    if (MoveBy(m_velocity * dt)) m_velocity = 0.0f;
}

}  // namespace engine
