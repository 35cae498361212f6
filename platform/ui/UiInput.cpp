/*
 * Splits each frame's pointer events between the interface and the world. A press that hits a
 * graphic is captured, and its later moves and its up go to the handlers found at that press,
 * wherever the pointer wanders; other events are collected in m_worldEvents. BeginFrame has to run
 * before the world events are read, since it empties and refills that list. A captured pointer
 * holds separate press and drag handlers, and starting a drag can take the press away from its
 * widget.
 */
#include "platform/ui/UiInput.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

namespace {

UiInput* g_current = nullptr;

// The two roles are looked up separately, so a button inside a scrolling list can take the press
// while the list takes the drag.
enum class Role { Press, Drag };

// The first live handler for `role` on `object` or above it, up to its canvas.
Component* HandlerFor(GameObject* object, Role role) {
    for (GameObject* o = object; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (!handler || component->isDestroying() || !component->isActiveAndEnabled()) continue;
            if (role == Role::Press ? handler->AcceptsPress() : handler->AcceptsDrag())
                return component.get();
        }
        // The canvas's own object has been searched by now; the walk stops here, so objects above
        // it get nothing.
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

PointerHandler* AsHandler(const Ref<Component>& ref) {
    return dynamic_cast<PointerHandler*>(ref.Get());
}

}  // namespace

UiInput::UiInput(Engine& engine) : m_engine(engine), m_previous(g_current) {
    g_current = this;
}

UiInput::~UiInput() {
    // Instances nest: each remembers the one before it and hands back to it, so they need to be
    // destroyed in reverse order of creation.
    if (g_current == this) g_current = m_previous;
}

UiInput* UiInput::Current() {
    return g_current;
}

bool UiInput::PointerOverUi(int id) {
    return g_current && g_current->IsOverUi(id);
}

const std::vector<PointerEvent>& UiInput::WorldEvents() {
    if (g_current) return g_current->worldEvents();
    return Engine::Current().input().events();
}

void UiInput::BeginFrame() {
    m_worldEvents.clear();
    for (const PointerEvent& event : m_engine.input().events()) Route(event);
}

bool UiInput::IsOverUi(int id) const {
    // A captured pointer counts as over the interface even after it has slid off the widget.
    if (m_captured.contains(id)) return true;
    const Input& input = m_engine.input();
    if (!input.IsPointerDown(id)) return false;
    return !RaycastAll(m_engine.scene(), input.PointerPosition(id)).empty();
}

void UiInput::Route(const PointerEvent& event) {
    switch (event.type) {
        case PointerEvent::Type::Down:
            Down(event);
            break;
        case PointerEvent::Type::Move:
            Move(event);
            break;
        case PointerEvent::Type::Up:
            Up(event);
            break;
    }
}

void UiInput::Down(const PointerEvent& event) {
    // A pointer that went down again without an up (a lost event) ends its
    // old press, without a click, and starts afresh.
    if (auto stale = m_captured.find(event.id); stale != m_captured.end()) {
        // Copied because the erase destroys the entry, which Release still needs.
        const Capture capture = stale->second;
        m_captured.erase(stale);
        PointerEvent lost = event;
        // The new event's position belongs to the next press, so the old one ends where it was
        // last seen.
        lost.position = capture.lastScreen;
        Release(capture, lost, Click::Never);
    }
    m_worldDown.erase(event.id);
    const std::vector<UiHit> hits = RaycastAll(m_engine.scene(), event.position);
    if (hits.empty()) {
        m_worldDown.insert(event.id);
        m_worldEvents.push_back(event);
        return;
    }
    GameObject* hit = &hits.front().graphic->gameObject();
    // The capture is made even when no handler is found, so a plain graphic still keeps the
    // pointer from the world.
    Capture& capture = m_captured[event.id];
    capture.press = HandlerFor(hit, Role::Press);
    capture.drag = HandlerFor(hit, Role::Drag);
    capture.pressScreen = event.position;
    capture.lastScreen = event.position;
    if (PointerHandler* press = AsHandler(capture.press)) {
        press->OnPointerDown(EventFor(*capture.press, capture, event));
    }
    if (PointerHandler* drag = AsHandler(capture.drag); drag && drag->DragsAtOnce()) {
        BeginDrag(capture, *drag, event);
    }
}

void UiInput::Move(const PointerEvent& event) {
    auto it = m_captured.find(event.id);
    if (it == m_captured.end()) {
        m_worldEvents.push_back(event);
        return;
    }
    Capture& capture = it->second;
    if (capture.dragging) {
        if (PointerHandler* drag = AsHandler(capture.drag))
            drag->OnDrag(EventFor(*capture.drag, capture, event));
    } else if (PointerHandler* drag = AsHandler(capture.drag);
               drag && glm::distance(event.position, capture.pressScreen) >= DRAG_THRESHOLD) {
        BeginDrag(capture, *drag, event);
    } else if (PointerHandler* press = AsHandler(capture.press)) {
        press->OnPointerMove(EventFor(*capture.press, capture, event));
    }
    // Updated last, because EventFor measures the delta from the previous position.
    capture.lastScreen = event.position;
}

void UiInput::Up(const PointerEvent& event) {
    if (m_worldDown.erase(event.id) > 0 || !m_captured.contains(event.id)) {
        m_worldEvents.push_back(event);
        return;
    }
    const Capture capture = m_captured[event.id];
    // The entry is gone before the handlers run, so the pointer no longer counts as captured
    // during its own up and click.
    m_captured.erase(event.id);
    Release(capture, event, Click::WhenOver);
}

void UiInput::Release(const Capture& capture, const PointerEvent& event, Click click) {
    if (PointerHandler* drag = AsHandler(capture.drag); drag && capture.dragging) {
        drag->OnEndDrag(EventFor(*capture.drag, capture, event));
    }
    if (PointerHandler* press = AsHandler(capture.press)) {
        // Whether the pointer is over the widget is settled before OnPointerUp, so what that
        // handler moves or hides does not alter the click.
        PointerEventData data = EventFor(*capture.press, capture, event);
        data.over = data.over && click == Click::WhenOver;
        press->OnPointerUp(data);
        // The handler may have removed itself on the up.
        if (data.over && capture.press) press->OnPointerClick(data);
    }
}

void UiInput::BeginDrag(Capture& capture, PointerHandler& drag, const PointerEvent& event) {
    // A drag taken by another widget ends the press without a click.
    if (capture.press && capture.press.Get() != capture.drag.Get()) {
        const Ref<Component> press = capture.press;
        // The reset comes before EventFor, which then reports the pointer as not over the widget,
        // and it leaves Release no press to click. A component holding both roles skips this and
        // can still be clicked after the drag.
        capture.press.Reset();
        if (PointerHandler* handler = AsHandler(press))
            handler->OnPointerUp(EventFor(*press, capture, event));
    }
    capture.dragging = true;
    // The first delta covers only the latest move: pressed at 0, moved to 4, then to 12 where the
    // drag starts, it is 8. For a drag that starts on the press it is zero.
    const PointerEventData data = EventFor(*capture.drag, capture, event);
    drag.OnBeginDrag(data);
    // OnBeginDrag may have removed the component, so the reference is checked again.
    if (capture.drag) drag.OnDrag(data);
}

PointerEventData UiInput::EventFor(const Component& handler, const Capture& capture,
                                   const PointerEvent& event) const {
    PointerEventData data;
    data.pointerId = event.id;
    data.screenPosition = event.position;
    data.canvas = CanvasOf(handler.gameObject());
    const auto toCanvas = [&](glm::vec2 p) {
        return data.canvas ? data.canvas->ScreenToCanvas(p) : p;
    };
    data.position = toCanvas(event.position);
    data.pressPosition = toCanvas(capture.pressScreen);
    // Both ends are converted before subtracting, which gives a distance in canvas pixels.
    data.delta = toCanvas(event.position) - toCanvas(capture.lastScreen);
    // True only for the press handler, and only while the topmost graphic under the point still
    // leads to it; another widget lying on top prevents the click.
    data.over = capture.press.Get() == &handler && PressHandlerAt(event.position) == &handler;
    return data;
}

Component* UiInput::PressHandlerAt(glm::vec2 screenPoint) const {
    const std::vector<UiHit> hits = RaycastAll(m_engine.scene(), screenPoint);
    return hits.empty() ? nullptr : HandlerFor(&hits.front().graphic->gameObject(), Role::Press);
}

}  // namespace engine
