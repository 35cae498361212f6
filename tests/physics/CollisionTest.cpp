#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/scene/Scene.h"

namespace physicstest {
namespace {

// Moves its object along x by its transform, as the game steers projectiles.
class Mover : public engine::Component {
public:
    enum class When { EachStep, EachFrame };
    float speed = 0.0f;
    When when = When::EachStep;

    void FixedUpdate() override {
        if (when == When::EachStep) Advance(engine::Time::FIXED_DELTA_TIME);
    }
    void Update() override {
        if (when == When::EachFrame) Advance(scene().time().deltaTime);
    }

private:
    void Advance(float seconds) {
        glm::vec3 p = transform().position();
        p.x += speed * seconds;
        transform().SetPosition(p);
    }
};

struct MoveCase {
    float speed;
    Mover::When when;
    float lowest, highest;  // the relative speed seen, as a share of `speed`
};

class KinematicMove : public PhysicsScene, public ::testing::TestWithParam<MoveCase> {};

// A kinematic body moved by its transform hits with the speed of its move:
// exactly when moved each step, and within the frame/step beat when moved
// each frame (frames of 1/60 s carry one or two moves into a 0.02 s step).
TEST_P(KinematicMove, CollisionCarriesTheSpeedOfTheMove) {
    const MoveCase c = GetParam();
    GameObject& fist = Ball("fist", Kind::Kinematic, {-3, 0}, 0.25f);
    auto* mover = fist.AddComponent<Mover>();
    mover->speed = c.speed;
    mover->when = c.when;
    GameObject& box = Object("box", {0, 0});
    Body(box, BodyType2D::Dynamic);
    box.AddComponent<engine::BoxCollider2D>();
    ContactLog& boxLog = Listen(box);
    ContactLog& fistLog = Listen(fist);
    Steps(static_cast<int>(4.0f / (c.speed * engine::Time::FIXED_DELTA_TIME)) + 2);

    ASSERT_EQ(boxLog.hits.size(), 1u);
    ASSERT_EQ(fistLog.hits.size(), 1u);
    const engine::Collision2D& onBox = boxLog.hits[0];
    EXPECT_GE(onBox.relativeVelocity.x, c.lowest * c.speed);
    EXPECT_LE(onBox.relativeVelocity.x, c.highest * c.speed);
    EXPECT_NEAR(onBox.relativeVelocity.y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(fistLog.hits[0].relativeVelocity.x, -onBox.relativeVelocity.x);
    ASSERT_GE(onBox.contactCount, 1);
    // Each side's normal points at itself, away from what hit it.
    EXPECT_GT(onBox.GetContact(0).normal.x, 0.99f);
    EXPECT_LT(fistLog.hits[0].GetContact(0).normal.x, -0.99f);
    EXPECT_NEAR(onBox.GetContact(0).point.x, -0.5f, 0.3f);
    EXPECT_EQ(onBox.gameObject, &fist);
    EXPECT_EQ(onBox.otherRigidbody, box.GetComponent<engine::RigidBody2D>());
}

INSTANTIATE_TEST_SUITE_P(Speeds, KinematicMove,
                         ::testing::Values(MoveCase{0.5f, Mover::When::EachStep, 0.99f, 1.01f},
                                           MoveCase{5.0f, Mover::When::EachStep, 0.99f, 1.01f},
                                           MoveCase{40.0f, Mover::When::EachStep, 0.99f, 1.01f},
                                           MoveCase{5.0f, Mover::When::EachFrame, 0.8f, 1.7f}));

TEST_F(PhysicsTest, KinematicBodyPlacedBeforeItsFirstStepDoesNotSweep) {
    GameObject& box = Object("box", {0, 0});
    Body(box, BodyType2D::Dynamic);
    box.AddComponent<engine::BoxCollider2D>();
    ContactLog& boxLog = Listen(box);
    // Spawned at the origin of its prefab, then put where it belongs.
    GameObject& fist = Ball("fist", Kind::Kinematic, {-1.2f, 0}, 0.25f);
    MoveTo(fist, {1.2f, 0});
    Steps(3);
    EXPECT_TRUE(boxLog.hits.empty());
    EXPECT_FLOAT_EQ(box.GetComponent<engine::RigidBody2D>()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(fist.GetComponent<engine::RigidBody2D>()->velocity().x, 0.0f);
}

// Box2D makes no contact between a kinematic body and a static one; a body
// that asks for full kinematic contacts still hears the hit, with its speed.
TEST_F(PhysicsTest, FullKinematicContactsReportHitsOnStaticColliders) {
    for (const bool full : {false, true}) {
        GameObject& fist =
            Ball(full ? "full" : "plain", Kind::Kinematic, {-3, full ? 5.0f : 0.0f}, 0.25f);
        fist.GetComponent<engine::RigidBody2D>()->useFullKinematicContacts = full;
        fist.AddComponent<Mover>()->speed = 5.0f;
        Object("wall", {0, full ? 5.0f : 0.0f}).AddComponent<engine::BoxCollider2D>();
        Listen(fist);
    }
    Steps(40);
    ASSERT_EQ(log, (Log{"full hit wall"}));
    const auto& hits = scene().FindObjectByName("full")->GetComponent<ContactLog>()->hits;
    EXPECT_NEAR(hits[0].relativeVelocity.x, -5.0f, 0.05f);
    EXPECT_LT(hits[0].GetContact(0).normal.x, -0.99f);
}

struct LandingCase {
    const char* name;
    float restHeight;  // of the falling object's origin
};

class Landing : public PhysicsScene, public ::testing::TestWithParam<LandingCase> {
protected:
    GameObject& Faller(const std::string& shape) {
        GameObject& o = Object("faller", {0, 4});
        Body(o, BodyType2D::Dynamic);
        if (shape == "circle") o.AddComponent<engine::CircleCollider2D>();
        if (shape == "box") o.AddComponent<engine::BoxCollider2D>();
        if (shape == "L") {
            o.AddComponent<engine::PolygonCollider2D>()->points = {{-1, -1}, {1, -1}, {1, 0},
                                                                   {0, 0},   {0, 1},  {-1, 1}};
        }
        return o;
    }
    // Each ground's top surface is at y = 0.5.
    void Ground(const std::string& shape) {
        GameObject& g = Object("ground", {0, 0});
        if (shape == "box") g.AddComponent<engine::BoxCollider2D>()->size = {20, 1};
        if (shape == "edge")
            g.AddComponent<engine::EdgeCollider2D>()->points = {{-10, 0.5f}, {10, 0.5f}};
        if (shape == "chain") {
            auto* chain = g.AddComponent<engine::ChainCollider2D>();
            chain->points = {{-10, -0.5f}, {10, -0.5f}, {10, 0.5f}, {-10, 0.5f}};
            chain->loop = true;
        }
    }
};

// A body falls under gravity, lands once and comes to rest on the ground,
// and the landing reports the speed it hit with.
TEST_P(Landing, FallsLandsOnceAndRests) {
    const std::string name = GetParam().name;
    const std::string falling = name.substr(0, name.find('_'));
    Ground(name.substr(name.find('_') + 1));
    GameObject& faller = Faller(falling);
    physics.SetGravity({0.0f, -9.81f});
    ContactLog& fallerLog = Listen(faller);
    Steps(150);

    auto* body = faller.GetComponent<engine::RigidBody2D>();
    EXPECT_NEAR(body->position().y, GetParam().restHeight, 0.03f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    EXPECT_EQ(fallerLog.hits.size(), 1u);
    ASSERT_FALSE(fallerLog.hits.empty());
    const float drop = 4.0f - GetParam().restHeight;
    EXPECT_NEAR(fallerLog.hits[0].relativeVelocity.y, std::sqrt(2.0f * 9.81f * drop), 0.6f);
    EXPECT_EQ(fallerLog.hits[0].rigidbody, nullptr) << "the ground has no body";
}

INSTANTIATE_TEST_SUITE_P(Shapes, Landing,
                         ::testing::Values(LandingCase{"circle_box", 1.0f},
                                           LandingCase{"box_edge", 1.0f},
                                           LandingCase{"L_chain", 1.5f},
                                           LandingCase{"circle_chain", 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A body asleep on the ground still notices what the game does around it:
// a trigger spawned over it, and its support moved away.
TEST_F(PhysicsTest, SleepingBodiesWakeForSpawnedTriggersAndMovedSupports) {
    physics.SetGravity({0, -9.81f});
    GameObject& ground = Object("ground", {0, 0});
    ground.AddComponent<engine::BoxCollider2D>()->size = {10, 1};
    GameObject& crate = Object("crate", {0, 1.0f});
    auto* body = Body(crate, BodyType2D::Dynamic);
    crate.AddComponent<engine::BoxCollider2D>();
    Listen(crate);
    Steps(100);
    ASSERT_FALSE(body->box2dBody()->IsAwake());
    log.clear();

    Ball("blast", Kind::Static, {0.5f, 1.0f}, 1.0f, true);
    Steps(2);
    EXPECT_EQ(log, (Log{"crate enter blast"}));

    Steps(100);
    ASSERT_FALSE(body->box2dBody()->IsAwake());
    MoveTo(ground, {0, -20});
    Steps(40);
    EXPECT_LT(body->position().y, 0.0f);
}

// Destroys the other party from inside the event.
class Killer : public engine::Component {
public:
    Log* log = nullptr;
    bool immediate = false;
    void OnTriggerEnter2D(Collider2D& other) override {
        log->push_back(gameObject().name() + " kills " + other.gameObject().name());
        if (immediate) {
            scene().DestroyImmediate(other.gameObject());
        } else {
            scene().Destroy(other.gameObject());
        }
    }
};

class DestroyInHandler : public PhysicsScene, public ::testing::TestWithParam<bool> {};

// Two areas see the victim arrive in the same step; the first to hear it
// destroys it, and from then on nothing more is heard from the victim.
TEST_P(DestroyInHandler, NoFurtherEventsFromTheDestroyed) {
    for (const char* name : {"left", "right"}) {
        GameObject& area = Ball(name, Kind::Static, {name[0] == 'l' ? -0.3f : 0.3f, 0}, 0.5f, true);
        auto* killer = area.AddComponent<Killer>();
        killer->log = &log;
        killer->immediate = GetParam();
    }
    GameObject& victim = Ball("victim", Kind::Dynamic, {5, 0});
    Listen(victim);
    Steps(2);
    MoveTo(victim, {0, 0});
    Steps(3);

    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const auto& l) { return l.find("kills") != std::string::npos; }),
              1);
    const auto kill = std::find_if(
        log.begin(), log.end(), [](const auto& l) { return l.find("kills") != std::string::npos; });
    for (auto it = kill + 1; it != log.end(); ++it)
        EXPECT_EQ(it->find("victim"), std::string::npos) << *it;
    EXPECT_EQ(scene().FindObjectByName("victim"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Destroy, DestroyInHandler, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? "Immediate" : "AtEndOfFrame";
                         });

enum class Switch { ColliderDisabled, ObjectInactive, BodyNotSimulated, BodyDisabled };

class Disabling : public PhysicsScene, public ::testing::TestWithParam<Switch> {
protected:
    void Set(GameObject& area, GameObject& visitor, bool on) {
        switch (GetParam()) {
            case Switch::ColliderDisabled:
                area.GetComponent<Collider2D>()->SetEnabled(on);
                break;
            case Switch::ObjectInactive:
                visitor.SetActive(on);
                break;
            case Switch::BodyNotSimulated:
                visitor.GetComponent<engine::RigidBody2D>()->simulated = on;
                break;
            case Switch::BodyDisabled:
                visitor.GetComponent<engine::RigidBody2D>()->SetEnabled(on);
                break;
        }
    }
};

// Switching either party off ends the contact without an exit; nothing is
// heard while it is off; switched on inside, the pair enters again.
TEST_P(Disabling, EndsContactsSilentlyAndStopsReporting) {
    GameObject& area = Ball("area", Kind::Static, {0, 0}, 1.0f, true);
    GameObject& visitor = Ball("visitor", Kind::Dynamic, {0.5f, 0});
    Listen(area);
    Listen(visitor);
    Steps(2);
    ASSERT_EQ(log.size(), 2u);
    log.clear();

    Set(area, visitor, false);
    Steps(2);
    MoveTo(visitor, {5, 0});
    Steps(2);
    MoveTo(visitor, {0.5f, 0});
    Steps(2);
    EXPECT_TRUE(log.empty()) << log.front();

    Set(area, visitor, true);
    Steps(2);
    MoveTo(visitor, {5, 0});
    Steps(2);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"area enter visitor", "area exit visitor", "visitor enter area",
                        "visitor exit area"}));
}

INSTANTIATE_TEST_SUITE_P(Switches, Disabling,
                         ::testing::Values(Switch::ColliderDisabled, Switch::ObjectInactive,
                                           Switch::BodyNotSimulated, Switch::BodyDisabled));

}  // namespace
}  // namespace physicstest
