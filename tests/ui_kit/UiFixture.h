#pragma once
// A headless engine with the UI router as a system, pointer events fed
// frame by frame, and small builders for canvases and widgets.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace engine {
inline void PrintTo(const UiRect& r, std::ostream* os) {
    *os << "(" << r.position.x << ", " << r.position.y << ") " << r.size.x << "x" << r.size.y;
}
}  // namespace engine

namespace uitest {

inline ::testing::AssertionResult RectNear(const engine::UiRect& actual,
                                           const engine::UiRect& expected) {
    const float error =
        glm::length(actual.position - expected.position) + glm::length(actual.size - expected.size);
    if (error < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not " << ::testing::PrintToString(expected);
}

// Hands each frame the next batch of queued pointer events.
class ScriptedInput final : public engine::InputSource {
public:
    void Poll(engine::Input& input, long long /*frame*/) override {
        if (m_frames.empty()) return;
        for (const engine::PointerEvent& event : m_frames.front()) input.Push(event);
        m_frames.pop_front();
    }
    void Queue(std::vector<engine::PointerEvent> events) { m_frames.push_back(std::move(events)); }

private:
    std::deque<std::vector<engine::PointerEvent>> m_frames;
};

class UiTest : public enginetest::EngineTest {
protected:
    UiTest() : ui(engine) {
        auto source = std::make_unique<ScriptedInput>();
        m_input = source.get();
        engine.SetInputSource(std::move(source));
        engine.AddSystem(ui);
    }
    ~UiTest() { engine.RemoveSystem(ui); }

    engine::Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
        auto* canvas = scene().CreateObject(name).AddComponent<engine::Canvas>();
        canvas->sortOrder = sortOrder;
        return *canvas;
    }
    // A widget of `size` whose pivot sits at `position` from its parent's
    // top left (anchors and pivot at the top left unless given).
    engine::GameObject& Widget(engine::GameObject& parent, const std::string& name,
                               glm::vec2 position, glm::vec2 size,
                               glm::vec2 pivot = glm::vec2(0.0f)) {
        engine::GameObject& object = scene().CreateObject(name, &parent);
        auto* rect = object.AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
        rect->pivot = pivot;
        rect->sizeDelta = size;
        rect->SetAnchoredPosition(position);
        return object;
    }
    engine::Image& ImageWidget(engine::GameObject& parent, const std::string& name,
                               glm::vec2 position, glm::vec2 size) {
        return *Widget(parent, name, position, size).AddComponent<engine::Image>();
    }

    // Each call is one frame with one event of pointer `id`.
    void Down(glm::vec2 p, int id = 0) { Send(engine::PointerEvent::Type::Down, p, id); }
    void MoveTo(glm::vec2 p, int id = 0) { Send(engine::PointerEvent::Type::Move, p, id); }
    void Up(glm::vec2 p, int id = 0) { Send(engine::PointerEvent::Type::Up, p, id); }
    void Send(engine::PointerEvent::Type type, glm::vec2 p, int id) {
        m_input->Queue({engine::PointerEvent{type, p, id}});
        Frames(1);
    }
    void Tap(glm::vec2 p) {
        Down(p);
        Up(p);
    }

    engine::UiInput ui;

private:
    ScriptedInput* m_input = nullptr;
};

}  // namespace uitest
