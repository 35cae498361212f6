#pragma once
// The demo scene on a headless engine, from the shipped assets, with what
// the game's start-up gives a scene: a physics world, the UI router and its
// overlay, sound (silent), and the prefab, picture and sound loaders.
// Pointer events can be fed frame by frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/app/Service.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiOverlay.h"
#include "ui_kit/UiFixture.h"

namespace demotest {

inline constexpr const char* KITS = "Prefab/Demo/Kits";

class KitsRun : public ::testing::Test {
protected:
    KitsRun();
    ~KitsRun() override;

    engine::Scene& scene() { return engine.scene(); }
    void Frames(int n);
    // One frame with one event of pointer 0 at a reference-pixel point.
    void Send(engine::PointerEvent::Type type, glm::vec2 screen);
    // The root of the demo scene, spawned once.
    engine::GameObject& Kits();
    // The reference-pixel point that shows a world point.
    glm::vec2 ScreenPointOf(glm::vec2 world);

    engine::log::Capture log;

private:
    std::filesystem::path m_previousFolder;

public:
    engine::Engine engine;
    std::unique_ptr<engine::Audio> audio;
    engine::ScopedService<engine::Audio> audioService;
    engine::PhysicsWorld physics{engine};
    engine::UiInput ui{engine};
    engine::UiOverlay overlay{engine.scene()};

private:
    uitest::ScriptedInput* m_input = nullptr;
    engine::GameObject* m_kits = nullptr;
};

}  // namespace demotest
