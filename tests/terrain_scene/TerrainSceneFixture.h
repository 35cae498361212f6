#pragma once
// A headless engine with a physics world (gravity on) and a data folder
// holding one ground picture and the prefab of a destructible sprite made
// from it: a slab one unit deep, four units wide, with a pillar half a unit
// wide standing on it up to the top of the picture.
//
//   y = 3  .............##..   pillar: x from 1 to 1.5, y from 1 to 3
//   y = 1  ################    slab:   x from -2 to 2, y from 0 to 1
//   y = 0

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/TempDataFolder.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/terrain/components/DestructibleSprite.h"

namespace terrainscene {

inline constexpr float PIXELS_PER_UNIT = 64.0f;
inline constexpr float CELLS_PER_UNIT = 32.0f;
inline constexpr float CELL_AREA = 1.0f / (CELLS_PER_UNIT * CELLS_PER_UNIT);
inline constexpr glm::vec2 PILLAR_MIN{1.0f, 1.0f};
inline constexpr glm::vec2 PILLAR_MAX{1.5f, 3.0f};

// Writes the ground's picture, its solid pixels in `colour`.
void WriteGroundPicture(const std::filesystem::path& file, glm::u8vec3 colour = {0x8B, 0x5A, 0x3C});

class TerrainScene : public enginetest::EngineTest {
protected:
    TerrainScene();

    // Writes Prefab/Ground: the destructible sprite with `fields` added to
    // its component and `components` after it (each a JSON object, comma first).
    void WriteGround(const std::string& fields = "", const std::string& components = "") const;
    // Spawns Prefab/Ground and returns its sprite (null, and a failure, when it fails).
    engine::DestructibleSprite* LoadGround();
    engine::GameObject& Box(const std::string& name, glm::vec2 position, float size);
    engine::GameObject& Ball(const std::string& name, glm::vec2 position, float radius);
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
    int SolidCells(const engine::DestructibleSprite& ground) const;

    engine::log::Capture log;
    enginetest::TempDataFolder data{"glimrath-terrain-scene"};
    engine::PhysicsWorld physics{engine};
};

class TerrainSceneTest : public TerrainScene, public ::testing::Test {};

}  // namespace terrainscene
