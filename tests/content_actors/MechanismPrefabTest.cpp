// The shipped mechanism pieces stages are built from: a switch shows its
// on pose when the fist passes through it and, as an Ani switch, its off
// pose again once its switch-off time is over; a bomb rests through its first second and goes
// off with the shipped blast when a projectile touches it.

#include <gtest/gtest.h>

#include <string>

#include "ActorFixture.h"
#include "actors/Bomb.h"
#include "actors/Switch.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Scene.h"

namespace {

using actorcontent::ActorTest;
using engine::GameObject;

struct SwitchPiece {
    const char* path;
    const char* offPart;  // shown while off (none: the part turns instead)
    const char* onPart;   // shown while on
    const char* turningPart;
    float offAngle;
    float onAngle;
};

const SwitchPiece SWITCH_PIECES[] = {
    {"Prefab/Mechanism/Button", "Cap_Off", "Cap_On", nullptr, 0.0f, 0.0f},
    {"Prefab/Mechanism/PressurePlate", "Plate_Off", "Plate_On", nullptr, 0.0f, 0.0f},
    {"Prefab/Mechanism/Lever", nullptr, nullptr, "Handle", 35.0f, -35.0f},
};

class MechanismSwitch : public ActorTest, public ::testing::TestWithParam<SwitchPiece> {
protected:
    // A ball tagged "Punch" laid into the switch's trigger.
    void Touch(const GameObject& piece) {
        GameObject& fist =
            Spot("Fist", glm::vec2(piece.transform().position()) + glm::vec2(0, 0.3f));
        fist.SetTag("Punch");
        fist.AddComponent<engine::RigidBody2D>()->gravityScale = 0.0f;
        fist.AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
    }

    static void ExpectPose(const GameObject& piece, const SwitchPiece& c, bool on) {
        if (c.turningPart) {
            const float angle = piece.Find(c.turningPart)->transform().localAngleZ();
            EXPECT_NEAR(angle, on ? c.onAngle : c.offAngle, 0.5f) << (on ? "on" : "off");
            return;
        }
        EXPECT_EQ(piece.Find(c.onPart)->activeSelf(), on) << c.onPart;
        EXPECT_EQ(piece.Find(c.offPart)->activeSelf(), !on) << c.offPart;
    }
};

TEST_P(MechanismSwitch, ShowsItsOnPoseWhenHitAndItsOffPoseAfterItsTime) {
    const SwitchPiece& c = GetParam();
    GameObject* piece = Spawn(c.path, &Spot("Stage", {0.0f, 0.0f}));
    ASSERT_NE(piece, nullptr);
    auto* sw = piece->GetComponent<Switch>();
    ASSERT_NE(sw, nullptr);
    ASSERT_TRUE(piece->GetComponent<engine::BoxCollider2D>()->isTrigger);
    // Stages give each piece its type; an Ani switch turns itself back.
    sw->m_switchType = SwitchType::Ani;
    Seconds(0.2f);
    ExpectPose(*piece, c, false);

    Touch(*piece);
    Seconds(0.5f);
    EXPECT_TRUE(sw->IsOn());
    ExpectPose(*piece, c, true);

    Seconds(sw->switchOffWaitTime);
    EXPECT_FALSE(sw->IsOn());
    ExpectPose(*piece, c, false);
}

INSTANTIATE_TEST_SUITE_P(Shipped, MechanismSwitch, ::testing::ValuesIn(SWITCH_PIECES),
                         actorcontent::ByPrefab());

class MechanismBomb : public ActorTest, public ::testing::Test {};

TEST_F(MechanismBomb, RestsThroughItsFirstSecondThenGoesOffWithItsBlast) {
    Ground();
    GameObject& stage = Spot("Stage", {0.0f, 0.0f});
    GameObject* bomb = Spawn("Prefab/Mechanism/Bomb", &stage);
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(bomb->CompareTag("Bomb"));
    // Dropped a little onto the floor: the landing in its first second does not count.
    bomb->transform().SetPosition({0.0f, 0.8f, 0.0f});
    const engine::Ref<Bomb> ref(bomb->GetComponent<Bomb>());
    Seconds(1.2f);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->IsInit());

    GameObject& missile =
        Spot("Missile", glm::vec2(bomb->transform().position()) - glm::vec2(1.0f, 0));
    missile.SetTag("Missile");
    missile.AddComponent<engine::RigidBody2D>()->gravityScale = 0.0f;
    missile.AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
    missile.GetComponent<engine::RigidBody2D>()->SetVelocity({3.0f, 0.0f});
    Seconds(0.5f);
    EXPECT_FALSE(ref);
    const std::vector<GameObject*> blasts = scene().FindGameObjectsWithTag("Explosion");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->name(), "BombExplosion");
    EXPECT_EQ(blasts[0]->parent(), &stage);
}

}  // namespace
