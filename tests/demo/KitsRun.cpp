/*
 * Sets up the engine the demo tests run on and puts the global state back afterwards. The
 * constructor points the data folder at the repository's assets, empties the asset database and
 * hooks scripted input and the UI into the engine. A test spawns the scene with Kits, then steps
 * it with Frames or Send.
 */
#include "KitsRun.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderAssets.h"

namespace demotest {

KitsRun::KitsRun()
    : m_previousFolder(engine::DataFolder()),
      engine(std::make_unique<engine::SimulatedClock>()),
      audio(engine::CreateAudio({engine::AudioOptions::Mode::Silent})),
      audioService(*audio) {
    engine::SetDataFolder(std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets");
    engine::RegisterPrefabLoader();
    engine::RegisterTextureLoader();
    engine::AssetDatabase::Get().Clear();
    auto source = std::make_unique<uitest::ScriptedInput>();
    // The engine takes ownership below; this plain pointer stays so that Send can queue events.
    m_input = source.get();
    engine.SetInputSource(std::move(source));
    engine.AddSystem(ui);
}

KitsRun::~KitsRun() {
    // Members go in reverse order, ui before engine, so the engine must let go of it first.
    engine.RemoveSystem(ui);
    engine::AssetDatabase::Get().Clear();
    engine::SetDataFolder(m_previousFolder);
}

void KitsRun::Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
}

void KitsRun::Send(engine::PointerEvent::Type type, glm::vec2 screen) {
    m_input->Queue({engine::PointerEvent{type, screen, 0}});
    Frames(1);
}

engine::GameObject& KitsRun::Kits() {
    if (!m_kits) {
        auto root = engine::Instantiate(scene(), KITS);
        if (!root) ADD_FAILURE() << root.error().message;
        m_kits = root ? root.value() : &scene().CreateObject("missing");
    }
    return *m_kits;
}

glm::vec2 KitsRun::ScreenPointOf(glm::vec2 world) {
    const engine::Camera* camera = engine::Camera::Main(scene());
    return camera ? camera->WorldToScreenPoint(glm::vec3(world, 0.0f)) : glm::vec2(0.0f);
}

}  // namespace demotest
