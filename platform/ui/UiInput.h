#pragma once
// Routes each pointer event of the frame to the UI first: a press goes to
// the top-most widget under it (canvas sort order, then hierarchy order) and
// the pointer stays with the UI until it is released; moves become a drag
// once past a small threshold; a release over the pressed widget clicks it.
// A press that hits no UI graphic belongs to the world: its events, and
// those of pointers that are not down, are the world stream that the
// steering stick and gameplay read.
//
// Start-up adds it as a system, before the systems that read the world stream.

#include <map>
#include <set>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class Engine;
class PointerHandler;
struct PointerEventData;

class UiInput final : public FrameSystem {
public:
    // Reference pixels the pointer must travel before a press becomes a drag.
    static constexpr float DRAG_THRESHOLD = 12.0f;

    explicit UiInput(Engine& engine);
    ~UiInput() override;
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    // The router of this run; nullptr when start-up made none.
    static UiInput* Current();
    // Whether pointer `id` is held by the UI or over a UI graphic now.
    // Without a router nothing is over the UI.
    static bool PointerOverUi(int id);
    // This frame's events that no widget took; without a router, all of them.
    static const std::vector<PointerEvent>& WorldEvents();

    void BeginFrame() override;
    // Routes one event; BeginFrame does this for each event of the frame.
    void Route(const PointerEvent& event);

    bool IsOverUi(int id) const;
    const std::vector<PointerEvent>& worldEvents() const { return m_worldEvents; }

private:
    struct Capture {
        Ref<Component> press;  // gets down, up and click
        Ref<Component> drag;   // may take the pointer as a drag
        bool dragging = false;
        glm::vec2 pressScreen{0.0f};
        glm::vec2 lastScreen{0.0f};
    };

    void Down(const PointerEvent& event);
    void Move(const PointerEvent& event);
    void Up(const PointerEvent& event);
    enum class Click { WhenOver, Never };
    // Ends a capture: the drag ends, the press ends and clicks if allowed and over its widget.
    void Release(const Capture& capture, const PointerEvent& event, Click click);
    void BeginDrag(Capture& capture, PointerHandler& drag, const PointerEvent& event);
    PointerEventData EventFor(const Component& handler, const Capture& capture,
                              const PointerEvent& event) const;
    // The handler that would take a press at this point now.
    Component* PressHandlerAt(glm::vec2 screenPoint) const;

    Engine& m_engine;
    UiInput* m_previous;
    std::map<int, Capture> m_captured;
    std::set<int> m_worldDown;
    std::vector<PointerEvent> m_worldEvents;
};

}  // namespace engine
