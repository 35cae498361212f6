#pragma once
// Turns SDL's mouse, touch and key events into the game's input: one
// pointer stream in reference coordinates. Each pointer (the mouse while a
// button is held, each finger) takes the lowest id not in use, so the first
// touch is pointer 0 as the mouse is. Mouse events SDL makes up from touches
// and touches made up from the mouse are dropped, in case the hints that
// turn them off are overridden.

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <utility>

#include "platform/input/Input.h"
#include "platform/video/Letterbox.h"

union SDL_Event;

namespace engine {

class SdlPointers {
public:
    // `window` is the window's size in the units of mouse events (points).
    void Translate(const SDL_Event& event, glm::vec2 window, Input& input);
    // Ends every held pointer (the window lost focus and will not see the release).
    void ReleaseAll(Input& input);
    int heldCount() const { return static_cast<int>(m_held.size()); }

private:
    // (touch device, finger) for fingers; the mouse is (MOUSE, 0).
    using Source = std::pair<std::int64_t, std::int64_t>;
    static constexpr std::int64_t MOUSE = -2;

    void Press(Source source, glm::vec2 position, Input& input);
    void MoveTo(Source source, glm::vec2 position, Input& input);
    void Release(Source source, glm::vec2 position, Input& input);

    struct Held {
        int id = 0;
        glm::vec2 position{0.0f};
    };
    std::map<Source, Held> m_held;
};

}  // namespace engine
