#pragma once
// The pointers held on the room itself (pressed where no widget was), from
// the frame's world events: the room camera drags with one and pinches with
// two.

#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "platform/input/Input.h"

class RoomTouches {
public:
    struct Finger {
        glm::vec2 position{0.0f};
        bool began = false;
    };

    // Takes this frame's world events: presses add a finger, releases end it.
    void Read(const std::vector<engine::PointerEvent>& events);
    void Clear() { m_fingers.clear(); }
    int Count() const { return static_cast<int>(m_fingers.size()); }
    // The fingers in id order.
    std::vector<Finger> Fingers() const;

private:
    std::map<int, Finger> m_fingers;
};
