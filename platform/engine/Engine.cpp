/*
 * Advances the game one frame per Step: it reads the clock, refreshes input, runs the fixed steps
 * that are due and then the scene's per-frame phases, while Draw places the picture between fixed
 * steps. Each engine remembers the one that was current before it and restores it when destroyed,
 * so nested engines must end in reverse order.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/FrameSystem.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(std::unique_ptr<Clock> clock)
    : m_clock(std::move(clock)), m_scene(std::make_unique<Scene>()), m_previous(g_current) {
    g_current = this;
    m_lastRealTime = m_clock->Now();
}

Engine::~Engine() {
    Quit();
    // Destroyed before g_current is restored, so code that runs during the teardown still finds
    // this engine through Current.
    m_scene.reset();
    g_current = m_previous;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::RemoveSystem(FrameSystem& system) {
    std::erase(m_systems, &system);
}

void Engine::Step() {
    Time& time = m_scene->time();
    m_clock->BeginFrame();
    const double now = m_clock->Now();
    time.unscaledDeltaTime = static_cast<float>(now - m_lastRealTime);
    m_lastRealTime = now;
    time.realtimeSinceStartup = now;
    // After a long stall only game time is cut short; the unscaled delta and the real-time clock
    // keep the full span.
    const float step = std::min(time.unscaledDeltaTime, Time::MAXIMUM_DELTA_TIME);
    time.deltaTime = step * time.timeScale;
    time.time += time.deltaTime;
    ++time.frameCount;

    m_input.BeginFrame();
    if (m_inputSource) m_inputSource->Poll(m_input, time.frameCount);
    for (FrameSystem* system : m_systems) system->BeginFrame();

    m_scene->RunStarts();
    m_fixedAccumulator += time.deltaTime;
    int steps = 0;
    // If the fixed step were 0.02, an accumulated 0.05 would run two steps and carry 0.01 over.
    // The 1e-9 lets a sum that rounding left just short still count.
    while (m_fixedAccumulator + 1e-9 >= Time::FIXED_DELTA_TIME &&
           steps < MAX_FIXED_STEPS_PER_FRAME) {
        m_fixedAccumulator -= Time::FIXED_DELTA_TIME;
        time.fixedTime += Time::FIXED_DELTA_TIME;
        ++steps;
        m_scene->RunFixedUpdate();
        for (FrameSystem* system : m_systems) system->FixedStep(Time::FIXED_DELTA_TIME);
    }
    // Steps the cap dropped are lost rather than owed to later frames.
    if (steps == MAX_FIXED_STEPS_PER_FRAME) m_fixedAccumulator = std::min(m_fixedAccumulator, 0.0);

    m_scene->RunStarts();
    m_scene->RunUpdate();
    m_scene->RunRoutines();
    m_scene->RunLateUpdate();
    m_scene->EndFrame();
    for (FrameSystem* system : m_systems) system->EndFrame();
}

void Engine::Draw(double ahead) {
    // The leftover can be slightly negative, hence the clamp below. Scaling by timeScale means a
    // paused game adds nothing for the time ahead.
    const double drawnAt = m_fixedAccumulator + ahead * m_scene->time().timeScale;
    const float interpolation =
        static_cast<float>(std::clamp(drawnAt / Time::FIXED_DELTA_TIME, 0.0, 1.0));
    for (FrameSystem* system : m_systems) system->Draw(interpolation);
}

void Engine::Quit() {
    if (m_quitDone) return;
    // Set before the scene quits, so a nested call returns at once.
    m_quitDone = true;
    m_scene->Quit();
}

}  // namespace engine
