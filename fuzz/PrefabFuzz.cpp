// The prefab loader over any document: built into a scene with a physics
// world (so colliders, bodies and joints make their Box2D parts), played a
// few frames, then destroyed. Pictures and other assets it names load from
// the shipped data folder, and only from inside it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool READY = [] {
        engine::log::Init(engine::log::Level::Off, {});
        engine::SetDataFolder(GLIMRATH_SOURCE_DIR "/assets");
        engine::RegisterPrefabLoader();
        return true;
    }();
    (void)READY;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return 0;
    engine::Engine engine(std::make_unique<engine::SimulatedClock>());
    engine::PhysicsWorld physics(engine);
    const engine::PrefabAsset prefab{"Prefab/Fuzzed", std::move(document)};
    if (auto built = engine::Instantiate(engine.scene(), prefab)) {
        for (int frame = 0; frame < 3; ++frame) engine.RunFrame();
    }
    engine::AssetDatabase::Get().ReleaseUnused();
    return 0;
}
