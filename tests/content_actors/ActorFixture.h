#pragma once
// The shipped actor prefabs in a headless engine with physics and gravity:
// the data folder is the real assets folder, the managers the actors reach
// are created on demand with their defaults, and every test starts from
// fresh singletons and an empty asset cache.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/EngineFixture.h"
#include "game/singleton/SingletonSupport.h"
#include "platform/animation/AnimationClip.h"
#include "platform/app/Service.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudio.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/GameObject.h"

namespace actorcontent {

inline std::filesystem::path ShippedAssets() {
    return std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets";
}

// The character and every enemy: the figures that stand in a stage.
inline constexpr const char* FIGURES[] = {
    "Prefab/Character/Player_01", "Prefab/Enemy/Enemy_01",      "Prefab/Enemy/Enemy_02",
    "Prefab/Enemy/Enemy_ShieldL", "Prefab/Enemy/Enemy_ShieldR", "Prefab/Enemy/Alien_01"};

inline std::string PathOf(const char* path) {
    return path;
}
template <class Case>
std::string PathOf(const Case& c) {
    return c.path;
}

// Names a parameterised test by its prefab: "Prefab/Enemy/Enemy_01" -> "Enemy_Enemy_01".
struct ByPrefab {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name = PathOf(info.param);
        if (name.rfind("Prefab/", 0) == 0) name.erase(0, std::string("Prefab/").size());
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }
};

class ActorTest : public enginetest::EngineTest {
protected:
    ActorTest() : m_previousFolder(engine::DataFolder()) {
        singleton::ResetForNewRun();
        engine::SetDataFolder(ShippedAssets());
        engine::RegisterPrefabLoader();
        engine::RegisterTextureLoader();
        engine::RegisterAnimationClipLoader();
        engine::RegisterAudioClipLoader();
        engine::AssetDatabase::Get().Clear();
        physics.SetGravity({0.0f, -9.81f});
    }
    ~ActorTest() {
        engine::AssetDatabase::Get().Clear();
        engine::SetDataFolder(m_previousFolder);
        singleton::ResetForNewRun();
    }

    // A copy of a shipped prefab under `parent`; nullptr (and a failure) when it does not load.
    engine::GameObject* Spawn(const std::string& path, engine::GameObject* parent = nullptr) {
        auto spawned = engine::Instantiate(scene(), path, parent);
        if (!spawned) {
            ADD_FAILURE() << path << ": " << spawned.error().message;
            return nullptr;
        }
        return spawned.value();
    }
    // An empty object placed at `position` and turned by `degrees`, to spawn under.
    engine::GameObject& Spot(const std::string& name, glm::vec2 position, float degrees = 0.0f) {
        engine::GameObject& spot = scene().CreateObject(name);
        spot.transform().SetPosition({position, 0.0f});
        spot.transform().SetLocalAngleZ(degrees);
        return spot;
    }
    // A wide static floor whose top is at y = 0.
    void Ground() {
        engine::GameObject& ground = scene().CreateObject("Ground");
        ground.SetTag("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider2D>()->size = {40.0f, 1.0f};
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

    engine::PhysicsWorld physics{engine};
    engine::NullAudio audio;
    engine::ScopedService<engine::Audio> audioService{audio};
    engine::log::Capture logged;

private:
    std::filesystem::path m_previousFolder;
};

}  // namespace actorcontent
