/*
 * Turns pushed pointer and key events into state that can be asked for during a frame. BeginFrame
 * empties the event list, key presses and wheel, so it has to run before the frame's pushes.
 * Touches, held keys and the mouse position carry over from frame to frame.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    m_events.clear();
    m_keys.clear();
    m_wheel = 0.0f;
    for (auto it = m_touches.begin(); it != m_touches.end();) {
        // An ended touch lives until the next BeginFrame, so its release can be seen for the rest
        // of the frame it happened in.
        if (it->second.phase == Touch::Phase::Ended) {
            it = m_touches.erase(it);
        } else {
            it->second.phase = Touch::Phase::Stationary;
            ++it;
        }
    }
}

void Input::Push(const PointerEvent& event) {
    m_events.push_back(event);
    Touch& touch = m_touches[event.id];
    touch.id = event.id;
    touch.position = event.position;
    switch (event.type) {
        case PointerEvent::Type::Down:
            touch.phase = Touch::Phase::Began;
            break;
        case PointerEvent::Type::Move:
            // A press that also moves in its first frame stays Began, or readers of the phase
            // would miss the press.
            if (touch.phase != Touch::Phase::Began) touch.phase = Touch::Phase::Moved;
            break;
        case PointerEvent::Type::Up:
            touch.phase = Touch::Phase::Ended;
            break;
    }
}

void Input::PushKey(Key key) {
    m_keys.push_back(key);
    m_heldKeys.insert(key);
}

void Input::PushKeyUp(Key key) {
    m_heldKeys.erase(key);
}

bool Input::GetKeyDown(Key key) const {
    return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end();
}

bool Input::GetKey(Key key) const {
    return m_heldKeys.contains(key);
}

std::vector<Touch> Input::touches() const {
    std::vector<Touch> all;
    for (const auto& [id, touch] : m_touches) all.push_back(touch);
    return all;
}

bool Input::IsPointerDown(int id) const {
    auto it = m_touches.find(id);
    return it != m_touches.end() && it->second.phase != Touch::Phase::Ended;
}

glm::vec2 Input::PointerPosition(int id) const {
    auto it = m_touches.find(id);
    return it == m_touches.end() ? glm::vec2(0.0f) : it->second.position;
}

}  // namespace engine
