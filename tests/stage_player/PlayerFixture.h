#pragma once
// A corner of a stage, headless: physics without gravity, a data folder
// holding a small character (arm pivot, wrist, fist holder, head with a
// face, a two-part ragdoll), its held fists and its fist projectile, the
// play screen's stick on a canvas, and fresh managers for every test.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/TempDataFolder.h"
#include "game/singleton/SingletonSupport.h"
#include "platform/animation/AnimationClip.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Prefab.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ResourceManager.h"
#include "stage/GameManager.h"
#include "stage/Joystick.h"
#include "stage/MissileMovement.h"
#include "stage/Player.h"
#include "stage/StageManager.h"

namespace playertest {

// Arm pivot 20 degrees below the horizontal with the wrist 0.8 along it;
// the face at the head's centre.
constexpr const char* CHARACTER = R"({
  "name": "TestPlayer", "tag": "Player",
  "components": [
    {"type": "RigidBody2D", "bodyType": 0, "gravityScale": 0, "fixedRotation": true},
    {"type": "BoxCollider2D", "size": [0.6, 2.0], "offset": [0, 1.0]},
    {"type": "Animator", "states": [{"name": "Clear", "clip": "Animation/Still"},
                                    {"name": "Fail", "clip": "Animation/Still"}]},
    {"type": "Player", "rotateArm": "Char/ArmPivot", "rotateHead": "Char/Head/Face",
     "launchPos": "Char/ArmPivot/Wrist/FistHolder", "body": "Char/Body",
     "leftWrist": "Char/ArmPivot/Wrist", "charObj": "Char", "headObj": "Char/Head",
     "rotateZ": true}
  ],
  "children": [{"name": "Char", "children": [
    {"name": "Body", "tag": "Ragdoll", "transform": {"position": [0, 1]},
     "components": [{"type": "RigidBody2D", "bodyType": 1, "simulated": false},
                    {"type": "BoxCollider2D", "size": [0.5, 0.8], "enabled": false}]},
    {"name": "ArmPivot", "transform": {"position": [0.3, 1.4], "rotation": -20},
     "children": [{"name": "Wrist", "transform": {"position": [0.8, 0]},
                   "children": [{"name": "FistHolder", "tag": "TrPunch"}]}]},
    {"name": "Head", "tag": "Ragdoll", "transform": {"position": [0, 1.8]},
     "components": [{"type": "RigidBody2D", "bodyType": 1, "simulated": false},
                    {"type": "CircleCollider2D", "radius": 0.4, "enabled": false}],
     "children": [{"name": "Face", "components": [
       {"type": "SpriteRenderer", "sprite": "Image/Face/Base"}]}]}
  ]}]
})";

// 6 units a second out (0.1 a frame), twice that back.
constexpr const char* FIST_PROJECTILE = R"({
  "name": "Fist", "tag": "Punch",
  "components": [
    {"type": "RigidBody2D", "bodyType": 1},
    {"type": "CircleCollider2D", "radius": 0.3},
    {"type": "LineRenderer"},
    {"type": "Punch"},
    {"type": "MissileMovement", "speed": 6, "backSpeed": 12, "lineRenderer": "."}
  ]
})";

// The stick fills the screen; its base (300 pixels across) is anchored at
// the stick's centre, the knob at the base's.
constexpr const char* STICK = R"({
  "name": "PlayCanvas",
  "components": [{"type": "Canvas"}],
  "children": [{
    "name": "Stick",
    "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#FFFFFF00"},
      {"type": "Joystick", "background": "Stick/Base", "handle": "Stick/Base/Knob",
       "handleRange": 0.5}
    ],
    "children": [{
      "name": "Base",
      "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}],
      "children": [{"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}]}]
    }]
  }]
})";

constexpr float STICK_RADIUS =
    150.0f;  // half the base, in screen pixels (the canvas is not scaled)
constexpr float FRAME = 1.0f / 60.0f;

inline engine::Asset<engine::Texture> Picture(const std::string& path) {
    return {path, engine::Texture::Create(1, 1, {})};
}

// The folders the character's assets go to, the clip its result states
// play, and the loaders: pictures are named, never drawn, so any path gives
// a blank one.
inline void PrepareDataFolder(const std::filesystem::path& dataDir) {
    for (const char* folder : {"Character", "Weapon", "Punch"}) {
        std::filesystem::create_directories(dataDir / "Prefab" / folder);
    }
    std::filesystem::create_directories(dataDir / "Animation");
    std::ofstream(dataDir / "Animation" / "Still.json") << R"({"length": 1, "tracks": []})";
    engine::RegisterAnimationClipLoader();
    engine::AssetDatabase::Get().RegisterLoader<engine::Texture>(
        [](const std::string&) -> engine::Expected<std::shared_ptr<engine::Texture>> {
            return engine::Texture::Create(1, 1, {});
        });
}

inline ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected,
                                       float tolerance = 1e-4f) {
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Degrees in [0, 360).
inline float Wrapped(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

inline ::testing::AssertionResult SameAngle(float actual, float expected, float tolerance = 0.05f) {
    const float gap = std::abs(Wrapped(actual - expected + 180.0f) - 180.0f);
    if (gap <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " degrees is not " << expected;
}

class PlayerScene : public enginetest::EngineTest {
protected:
    PlayerScene() {
        singleton::ResetForNewRun();
        physics.SetGravity({0.0f, 0.0f});
        PrepareDataFolder(data.path());
        data.WritePrefab("Character/TestPlayer", CHARACTER);
        data.WritePrefab("Weapon/Punch_01", FIST_PROJECTILE);
        data.WritePrefab("Weapon/Drill", R"({"name": "DrillModel"})");
        data.WritePrefab("Punch/Punch_01", R"({"name": "HeldFist"})");
        data.WritePrefab("Punch/Drill_01", R"({"name": "HeldDrill"})");
        ResourceManager::instance()->punchLineRendererM = {LineMaterial{
            Picture("Image/Effect/Trail"), glm::vec4(1, 0, 0, 1), glm::vec4(1, 0, 0, 0)}};
        StageManager::instance()->SetMissiles(3);
    }
    ~PlayerScene() { singleton::ResetForNewRun(); }

    Player& SpawnPlayer(glm::vec2 at = {0.0f, 0.0f}) {
        auto spawned = engine::Instantiate(scene(), "Prefab/Character/TestPlayer");
        EXPECT_TRUE(spawned) << (spawned ? "" : spawned.error().message);
        engine::GameObject& object = **spawned;
        object.transform().SetPosition(glm::vec3(at, 0.0f));
        auto* player = object.GetComponent<Player>();
        GameManager::instance()->SetPlayer(player);
        return *player;
    }

    Joystick& SpawnStick() {
        const auto document = nlohmann::json::parse(STICK, nullptr, false);
        EXPECT_FALSE(document.is_discarded());
        auto spawned = engine::Instantiate(scene(), engine::PrefabAsset{"TestStick", document});
        EXPECT_TRUE(spawned) << (spawned ? "" : spawned.error().message);
        return *(*spawned)->GetComponentInChildren<Joystick>();
    }

    // The screen point of the stick's base centre moved by `deflection`
    // base radii (up is +y, the screen's y runs down).
    static glm::vec2 StickPoint(const Joystick& stick, glm::vec2 deflection) {
        const glm::vec2 centre = stick.background->canvasPosition();
        return centre + glm::vec2(deflection.x, -deflection.y) * STICK_RADIUS;
    }
    static void Drag(Joystick& stick, glm::vec2 deflection) {
        engine::PointerEventData event;
        event.screenPosition = StickPoint(stick, deflection);
        stick.OnDrag(event);
    }
    static void Release(Joystick& stick) { stick.OnPointerUp(engine::PointerEventData{}); }

    void RunSeconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
    // Runs frames until the projectile out is removed; false after `maxFrames`.
    bool RunUntilHome(const Player& player, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && player.MissileMove(); ++i) Frames(1);
        return player.MissileMove() == nullptr;
    }
    int ProjectileCount() {
        return static_cast<int>(scene().FindObjectsOfType<MissileMovement>().size());
    }

    enginetest::TempDataFolder data{"glimrath-player"};
    engine::PhysicsWorld physics{engine};
};

class PlayerTest : public PlayerScene, public ::testing::Test {};

}  // namespace playertest
