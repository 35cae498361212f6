#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <gtest/gtest.h>

#include "KitsRun.h"
#include "demo/TriggerTint.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/terrain/components/DestructibleSprite.h"

namespace demotest {
namespace {

using engine::GameObject;

// Lines of the log at warning level or above.
std::vector<std::string> Complaints(const engine::log::Capture& log) {
    std::vector<std::string> found;
    for (const std::string& line : log.Lines()) {
        if (line.rfind("[info]", 0) != 0) found.push_back(line);
    }
    return found;
}

// Whether `object` has come to rest touching the ground, or a crate (which
// rests on something in turn).
::testing::AssertionResult RestsOnTheGround(const GameObject& object) {
    const auto* body = object.GetComponent<engine::RigidBody2D>();
    if (glm::length(body->velocity()) > 0.05f)
        return ::testing::AssertionFailure()
               << object.name() << " still moves at " << glm::length(body->velocity());
    const b2Body* own = body->box2dBody();
    for (const b2ContactEdge* edge = own->GetContactList(); edge; edge = edge->next) {
        const b2Contact& contact = *edge->contact;
        if (!contact.IsTouching()) continue;
        const b2Fixture* other =
            contact.GetFixtureA()->GetBody() == own ? contact.GetFixtureB() : contact.GetFixtureA();
        const engine::Collider2D* collider = engine::PhysicsWorld::ColliderOf(*other);
        if (collider && (collider->gameObject().CompareTag("Ground") ||
                         collider->gameObject().CompareTag("Crate")))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << object.name() << " rests on nothing";
}

TEST_F(KitsRun, EveryKitWorksForThreeHundredFramesWithoutAComplaint) {
    GameObject& kits = Kits();
    auto* ground = kits.Find("Ground")->GetComponent<engine::DestructibleSprite>();
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ground->terrain(), nullptr) << "the painted ground was built";
    const int solidAtStart =
        ground->terrain()->Mask().SolidCount(ground->terrain()->Mask().Bounds());
    auto* paddle = kits.Find("Paddle")->GetComponent<engine::HingeJoint2D>();
    auto* fist = kits.Find("Fist");
    auto* zone = kits.Find("Landing Zone")->GetComponent<engine::TriggerTint>();
    const glm::vec4 unlit = kits.Find("Beacon")->GetComponent<engine::SpriteRenderer>()->color;

    Frames(300);
    EXPECT_EQ(Complaints(log), std::vector<std::string>{});

    // The crates fell from where they started and came to rest on the ground.
    for (const char* name : {"Crate_A", "Crate_B", "Crate_C"}) {
        GameObject* crate = kits.Find(name);
        ASSERT_NE(crate, nullptr) << name;
        EXPECT_LT(crate->transform().position().y, -3.0f) << name;
        EXPECT_TRUE(RestsOnTheGround(*crate)) << name;
    }
    // A slice went through the pillar and its top fell off as a piece, and
    // then craters went in.
    EXPECT_LT(ground->terrain()->Mask().SolidCount(ground->terrain()->Mask().Bounds()),
              solidAtStart);
    EXPECT_FALSE(ground->IsSolid({3.3f, -3.2f}));
    EXPECT_FALSE(ground->IsSolid({3.3f, -2.0f})) << "the pillar's top is gone";
    EXPECT_FALSE(ground->IsSolid({0.9f, -4.7f})) << "a crater";
    EXPECT_EQ(scene().FindGameObjectsWithTag("Debris").size(), 1u);
    // The paddle turns, the fist flies with its trail and sparks, the first
    // crate sits in the landing zone and the beacon shows it.
    EXPECT_LT(paddle->jointAngle(), -180.0f);
    EXPECT_GT(fist->GetComponent<engine::TrailRenderer>()->pointCount(), 5);
    EXPECT_GT(fist->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
    EXPECT_GE(zone->occupants(), 1);
    EXPECT_NE(kits.Find("Beacon")->GetComponent<engine::SpriteRenderer>()->color, unlit);
}

TEST_F(KitsRun, TheButtonDropsACrateAndAPressDigsTheGround) {
    GameObject& kits = Kits();
    Frames(10);
    const std::size_t crates = scene().FindGameObjectsWithTag("Crate").size();
    // The button's middle: 150 px below the top, 132 px tall, centred.
    Send(engine::PointerEvent::Type::Down, {540.0f, 216.0f});
    Send(engine::PointerEvent::Type::Up, {540.0f, 216.0f});
    EXPECT_EQ(scene().FindGameObjectsWithTag("Crate").size(), crates + 1);
    EXPECT_TRUE(kits.Find("Dropper")->GetComponent<engine::AudioSource>()->isPlaying());

    auto* ground = kits.Find("Ground")->GetComponent<engine::DestructibleSprite>();
    const glm::vec2 dig{-1.6f, -5.0f};
    ASSERT_TRUE(ground->IsSolid(dig));
    Send(engine::PointerEvent::Type::Down, ScreenPointOf(dig));
    EXPECT_FALSE(ground->IsSolid(dig)) << "a press on the world stamps where it is";
    // Dragging drills a trench after the pointer.
    const glm::vec2 along = dig + glm::vec2(1.2f, 0.0f);
    ASSERT_TRUE(ground->IsSolid(along));
    for (int i = 1; i <= 12; ++i)
        Send(engine::PointerEvent::Type::Move, ScreenPointOf(dig + glm::vec2(0.1f * i, 0.0f)));
    Send(engine::PointerEvent::Type::Up, ScreenPointOf(along));
    EXPECT_FALSE(ground->IsSolid(along));
    EXPECT_EQ(Complaints(log), std::vector<std::string>{});
}

}  // namespace
}  // namespace demotest
