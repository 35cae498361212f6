#pragma once
// Pointer (mouse and touch as one stream) and key input of the current frame.
// Positions are in reference-resolution coordinates: 1080×1920, origin at the
// top left, y down.

#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace engine {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    glm::vec2 position{0.0f};
    int id = 0;
};

enum class Key { Escape, F11, Space, Enter, Left, Right, Up, Down };

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int id = 0;
    glm::vec2 position{0.0f};
    Phase phase = Phase::Began;
};

class Input {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    // Starts a frame: forgets the previous frame's events and ended touches.
    void BeginFrame();
    void Push(const PointerEvent& event);
    // A key went down (a press this frame) or up.
    void PushKey(Key key);
    void PushKeyUp(Key key);
    // Every key up at once (the window lost the keyboard).
    void ReleaseKeys() { m_heldKeys.clear(); }

    const std::vector<PointerEvent>& events() const { return m_events; }
    bool GetKeyDown(Key key) const;
    // Held down now: pressed this frame or earlier and not released.
    bool GetKey(Key key) const;
    // Pointers down this frame or ended in it, in id order.
    std::vector<Touch> touches() const;
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    bool IsPointerDown(int id = 0) const;
    glm::vec2 PointerPosition(int id = 0) const;
    // Where the mouse was last seen, pressed or not (a window's mouse
    // moves without a button are no pointer events); none before it moved.
    std::optional<glm::vec2> MousePosition() const { return m_mouse; }
    void SetMousePosition(glm::vec2 position) { m_mouse = position; }
    // Notches the mouse wheel turned this frame, away from the player positive.
    float wheel() const { return m_wheel; }
    void AddWheel(float notches) { m_wheel += notches; }

private:
    std::vector<PointerEvent> m_events;
    std::vector<Key> m_keys;
    std::set<Key> m_heldKeys;
    std::map<int, Touch> m_touches;
    std::optional<glm::vec2> m_mouse;
    float m_wheel = 0.0f;
};

// Where a frame's input comes from (the window, a recorded file).
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(Input& input, long long frame) = 0;
};

}  // namespace engine
