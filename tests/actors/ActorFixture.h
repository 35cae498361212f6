#pragma once
// A headless stage without a stage: a physics world with gravity off, a data
// folder the test writes its small prefabs into, an effect manager whose
// every type plays one test effect (with a crater stamp), and builders for
// the fist, pickups, enemies and plain tagged bodies.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/TempDataFolder.h"
#include "physics/PhysicsFixture.h"
#include "platform/log/Log.h"
#include "presentation/PresentationEnums.h"

class EffectManager;
class Enemy;
class Punch;
class ResourceManager;
class UIManager;

namespace actorstest {

using nlohmann::json;

inline constexpr float FIST_RADIUS = 0.3f;
// Slow enough that a fist stays out for the whole of a test after its flight ends.
inline constexpr float FIST_BACK_SPEED = 0.2f;

class ActorScene : public physicstest::PhysicsScene {
protected:
    ActorScene();
    ~ActorScene();

    // Writes <data>/<path>.json (folders made as needed).
    void WriteAsset(const std::string& path, const json& document) const;
    engine::GameObject& Spawn(const json& document, engine::GameObject* parent = nullptr);

    // The launched fist heading up at `speed` (at the origin until placed).
    static json FistDocument(float speed);
    engine::GameObject& Fist(glm::vec2 position, float speed);
    Punch& PunchOf(engine::GameObject& fist);
    // A pickup (trigger box) giving `weaponType` with the model at asset path `model` (none when
    // empty).
    engine::GameObject& Pickup(const std::string& weaponType, const std::string& model,
                               glm::vec2 position, float colliderScale = 0.0f);
    // A dynamic box tagged `tag` (no body type change, gravity is off).
    engine::GameObject& Target(const std::string& tag, glm::vec2 position, bool trigger = false);
    // An enemy standing at `position` with `fields` set on its Enemy; its
    // figure has a face ("Char/Head/Face"), two ragdoll parts and an
    // animator with every state the enemy plays.
    Enemy& SpawnEnemy(glm::vec2 position, const json& fields = json::object());

    // A resource manager whose every face list holds one picture named for
    // its list ("Image/Test/Smile", "Image/Test/ScareAlien", ...).
    ResourceManager& Faces();
    // A UI root with a pool of HP bars (no canvas: the bars are not placed).
    UIManager& Bars();

    // The types of the effects showing now.
    std::vector<EffectType> ShownEffects();
    int CountShown(EffectType type);

    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

    engine::log::Capture log;  // keeps the managers' warnings about missing UI out of the output
    enginetest::TempDataFolder data{"glimrath-actors"};
    EffectManager* effects = nullptr;
};

class ActorTest : public ActorScene, public ::testing::Test {};

}  // namespace actorstest
