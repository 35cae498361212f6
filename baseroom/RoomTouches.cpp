/*
 * Keeps the set of fingers now on the screen, updated from each batch of pointer events. Read must
 * be given every batch, in order, because a finger stays listed until its Up arrives.
 */
#include "baseroom/RoomTouches.h"

void RoomTouches::Read(const std::vector<engine::PointerEvent>& events) {
    // A finger counts as begun only until the next Read.
    for (auto& [id, finger] : m_fingers) finger.began = false;
    for (const engine::PointerEvent& event : events) {
        switch (event.type) {
            case engine::PointerEvent::Type::Down:
                m_fingers[event.id] = {event.position, true};
                break;
            case engine::PointerEvent::Type::Move:
                // Moves without a Down before them, such as a hovering pointer's, are ignored.
                if (auto it = m_fingers.find(event.id); it != m_fingers.end())
                    it->second.position = event.position;
                break;
            case engine::PointerEvent::Type::Up:
                m_fingers.erase(event.id);
                break;
        }
    }
}

std::vector<RoomTouches::Finger> RoomTouches::Fingers() const {
    std::vector<Finger> fingers;
    fingers.reserve(m_fingers.size());
    for (const auto& [id, finger] : m_fingers) fingers.push_back(finger);
    return fingers;
}
