/*
 * Flies one missile, built from its own small prefab without a player, through the two ways it can
 * end. It starts as a trigger that passes through things and turns solid after 0.2 s. From then on
 * a hit sends it home and destroys its group, while a move that ends without a hit removes both
 * missile and group.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PlayerFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "stage/Missile.h"

namespace playertest {
namespace {

// Flies straight up at 6 units a second.
constexpr const char* MISSILE = R"({
  "name": "Missile",
  "components": [
    {"type": "RigidBody2D", "bodyType": 1},
    {"type": "CircleCollider2D", "radius": 0.2},
    {"type": "MissileMovement", "speed": 6, "backSpeed": 12},
    {"type": "Missile"}
  ]
})";

class MissileTest : public PlayerTest {
protected:
    MissileTest() {
        // With exceptions switched off, broken JSON yields a discarded value instead of throwing,
        // and the failure then shows in the check on Instantiate.
        const auto document = nlohmann::json::parse(MISSILE, nullptr, false);
        auto spawned = engine::Instantiate(scene(), engine::PrefabAsset{"TestMissile", document});
        // The error is read only when spawning failed, since a successful result has none.
        EXPECT_TRUE(spawned) << (spawned ? "" : spawned.error().message);
        object = *spawned;
        missile = object->GetComponent<Missile>();
        flight = object->GetComponent<MissileMovement>();
        // Gives the trail its starting point, as a launch by the player would.
        flight->AddLinePoint(glm::vec3(0.0f));
        group = &scene().CreateObject("group");
        // The test keeps its own Ref to the group, which turns empty when the missile destroys it.
        missile->group = group.Get();
    }

    // A slab across the missile's way, its bottom edge `distance` above the start.
    engine::GameObject& Crate(const std::string& name, float distance) {
        engine::GameObject& crate = scene().CreateObject(name);
        crate.transform().SetPosition({0.0f, distance + 0.15f, 0.0f});
        crate.AddComponent<engine::RigidBody2D>()->gravityScale = 0.0f;
        crate.AddComponent<engine::BoxCollider2D>()->size = {2.0f, 0.3f};
        return crate;
    }
    bool IsTrigger() const { return object->GetComponent<engine::CircleCollider2D>()->isTrigger; }

    engine::GameObject* object = nullptr;
    Missile* missile = nullptr;
    MissileMovement* flight = nullptr;
    engine::Ref<engine::GameObject> group;
};

TEST_F(MissileTest, ItPassesThroughAtFirstAndBlowsUpOnItsFirstSolidHit) {
    // Crossed within the first 0.1 s; the far one is met at about 0.45 s.
    engine::GameObject& near = Crate("near", 0.1f);
    Crate("far", 3.0f);
    EXPECT_TRUE(IsTrigger());
    // The missile's radius is 0.2 and the near slab's top is at 0.4, so it is clear at height 0.6,
    // after 0.1 s. At 0.15 s it has passed and is still a trigger.
    RunSeconds(0.15);
    EXPECT_FALSE(missile->IsCollision()) << "what it meets while it is a trigger does not count";
    EXPECT_LT(glm::length(near.GetComponent<engine::RigidBody2D>()->velocity()), 1e-4f);
    RunSeconds(0.1);
    EXPECT_FALSE(IsTrigger()) << "solid 0.2 s after it appeared";
    ASSERT_TRUE(group);

    RunSeconds(0.5);
    EXPECT_TRUE(missile->IsCollision()) << "it hit the far crate";
    EXPECT_TRUE(flight->IsBack()) << "and turned home";
    EXPECT_FALSE(group) << "its group went with the blast";

    // After a hit the return is in charge of the missile, so the end-of-move event must leave it
    // alone.
    missile->OnAnimationEvent("MoveComplete", 0);
    Frames(1);
    EXPECT_EQ(ProjectileCount(), 1) << "a missile that hit is not removed by its move's end";
}

TEST_F(MissileTest, AMoveThatEndsWithoutAHitRemovesTheMissile) {
    RunSeconds(0.3);
    // An event with another name must change nothing. It is sent first, while there is still a
    // missile to lose.
    missile->OnAnimationEvent("SomethingElse", 0);
    Frames(1);
    ASSERT_EQ(ProjectileCount(), 1);
    missile->OnAnimationEvent("MoveComplete", 0);
    Frames(1);
    EXPECT_EQ(ProjectileCount(), 0);
    EXPECT_FALSE(group);
}

}  // namespace
}  // namespace playertest
