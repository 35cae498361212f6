#pragma once
// The frame loop. One frame, in this order:
//  1. input is read, then each system's BeginFrame;
//  2. as many 0.02 s physics steps as game time has advanced (FixedUpdate,
//     then each system's FixedStep, which steps physics and dispatches
//     contacts);
//  3. Update, then the routines whose waits are over, then LateUpdate;
//  4. the actions queued for the frame's end run (Scene::AtEndOfFrame),
//     objects destroyed during the frame are removed (and queued scene
//     changes run), then each system's EndFrame;
//  5. drawing.
//
// Steps 1 to 4 are one game frame (Step), drawing is apart (Draw). The game
// runs on a simulated clock, 1/60 s a frame: headless and screenshot runs
// draw each frame they step, and a window session steps as many frames as
// the wall clock has made due before each draw (see FramePacer), so the
// game advances by the same time per frame either way.

#include <memory>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"

namespace engine {

class FrameSystem;

class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run; game code reaches the scene and input here.
    static Engine& Current();
    static bool HasCurrent();

    Scene& scene() { return *m_scene; }
    Input& input() { return m_input; }
    Time& time() { return m_scene->time(); }

    void SetInputSource(std::unique_ptr<InputSource> source) { m_inputSource = std::move(source); }
    InputSource* inputSource() const { return m_inputSource.get(); }
    // Systems are not owned and run in the order they were added.
    void AddSystem(FrameSystem& system) { m_systems.push_back(&system); }
    void RemoveSystem(FrameSystem& system);

    // One game frame: steps 1 to 4.
    void Step();
    // Step 5. `ahead` is real time since the last game frame, in seconds (a
    // window drawing between frames): bodies are drawn that much further
    // between their last two physics steps.
    void Draw(double ahead = 0.0);
    void RunFrame() {
        Step();
        Draw();
    }
    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    // Runs the quit handlers once.
    void Quit();

private:
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;

    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<Scene> m_scene;
    Input m_input;
    std::unique_ptr<InputSource> m_inputSource;
    std::vector<FrameSystem*> m_systems;
    double m_lastRealTime = 0.0;
    double m_fixedAccumulator = 0.0;
    bool m_quitRequested = false;
    bool m_quitDone = false;
    Engine* m_previous = nullptr;
};

}  // namespace engine
