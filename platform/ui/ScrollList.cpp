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
    t.Field("elasticity", &ScrollList::elasticity);
});

// A fling slower than this has stopped.
constexpr float REST_SPEED = 1.0f;
// How quickly the measured speed follows the finger (per second).
constexpr float VELOCITY_FOLLOW = 10.0f;
// How hard a drag past an end is held back, as a share of the viewport.
constexpr float STRETCH_RESISTANCE = 0.55f;
// Closer than this to its end (pixels), the springing content is at rest.
constexpr float REST_DISTANCE = 0.5f;

// The viewport's length along the axis.
float ViewLength(const UiRect& view, int axis) {
    return std::max(1.0f, view.size[axis]);
}

}  // namespace

ScrollList::Travel ScrollList::Measure() const {
    if (!content) return {};
    const GameObject& view = viewport ? viewport->gameObject() : gameObject();
    const UiRect v = SpaceOf(view).CanvasBounds();
    const UiRect c = content->space().CanvasBounds();
    const int a = axis();
    return {std::max(0.0f, c.size[a] - v.size[a]), v.position[a] - c.position[a]};
}

void ScrollList::MoveTo(float offset) {
    if (!content) return;
    const float shift = Measure().offset - offset;
    if (shift == 0.0f) return;
    glm::vec2 step(0.0f);
    step[axis()] = shift;
    content->SetCanvasPosition(content->canvasPosition() + step);
    onValueChanged.Emit(normalizedPosition());
}

float ScrollList::Stretch(float over) const {
    const GameObject& view = viewport ? viewport->gameObject() : gameObject();
    const float length = ViewLength(SpaceOf(view).CanvasBounds(), axis());
    const float held =
        (1.0f - 1.0f / (std::abs(over) * STRETCH_RESISTANCE / length + 1.0f)) * length;
    return over < 0.0f ? -held : held;
}

void ScrollList::SpringBack(const Travel& travel, float dt) {
    // A critically damped spring (the smoothing of a camera that follows a
    // target): the content slows, turns and settles on the end, never
    // passing it again.
    const float end = std::clamp(travel.offset, 0.0f, travel.range);
    const float smooth = std::max(0.0001f, elasticity);
    const float omega = 2.0f / smooth;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = travel.offset - end;
    float speed = -m_velocity;  // along the offset
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float offset = end + (change + temp) * decay;
    // It never passes the end again, so close to it is there.
    if (std::abs(offset - end) < REST_DISTANCE) {
        offset = end;
        speed = 0.0f;
    }
    MoveTo(offset);
    m_velocity = -speed;
}

float ScrollList::normalizedPosition() const {
    const Travel travel = Measure();
    return travel.range > 0.0f ? std::clamp(travel.offset / travel.range, 0.0f, 1.0f) : 0.0f;
}

void ScrollList::SetNormalizedPosition(float position) {
    const Travel travel = Measure();
    MoveTo(std::clamp(position, 0.0f, 1.0f) * travel.range);
    m_velocity = 0.0f;
}

void ScrollList::OnBeginDrag(const PointerEventData& /*event*/) {
    m_dragging = true;
    m_velocity = 0.0f;
    m_dragMoved = 0.0f;
    m_dragOffset = Measure().offset;
}

void ScrollList::OnDrag(const PointerEventData& event) {
    const float amount = event.delta[axis()];
    m_dragOffset -= amount;
    const float range = Measure().range;
    const float inside = std::clamp(m_dragOffset, 0.0f, range);
    MoveTo(inside + Stretch(m_dragOffset - inside));
    m_dragMoved += amount;
}

void ScrollList::OnEndDrag(const PointerEventData& /*event*/) {
    m_dragging = false;
    // Let go past an end, the content was held back: it springs from rest.
    const Travel travel = Measure();
    if (!inertia || travel.offset < 0.0f || travel.offset > travel.range) m_velocity = 0.0f;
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
    // Past an end (let go there, flung there, or the content shrank): back.
    const Travel travel = Measure();
    if (travel.offset < 0.0f || travel.offset > travel.range) {
        SpringBack(travel, dt);
        return;
    }
    if (m_velocity == 0.0f) return;
    m_velocity *= std::pow(decelerationRate, dt);
    if (std::abs(m_velocity) < REST_SPEED) m_velocity = 0.0f;
    MoveTo(travel.offset - m_velocity * dt);
}

}  // namespace engine
