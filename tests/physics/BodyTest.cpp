#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "PhysicsFixture.h"
#include "platform/log/Log.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/scene/Scene.h"

namespace physicstest {
namespace {

using engine::HingeJoint2D;
using engine::RigidBody2D;

int FixtureCount(const RigidBody2D& body) {
    int count = 0;
    for (const b2Fixture* f = body.box2dBody()->GetFixtureList(); f; f = f->GetNext()) ++count;
    return count;
}

// Colliders on children join their parent's body, placed by their local
// pose; contacts on them reach the child's object and the body's object.
TEST_F(PhysicsTest, CollidersOnChildrenJoinTheParentsBody) {
    GameObject& cart = Object("cart", {0, 0});
    auto* body = Body(cart, BodyType2D::Dynamic);
    body->mass = 2.0f;
    GameObject& left = Object("left", {-1, 0}, &cart);
    GameObject& right = Object("right", {1, 0}, &cart);
    left.AddComponent<engine::CircleCollider2D>();
    right.AddComponent<engine::BoxCollider2D>();
    Listen(cart);
    Listen(right);
    Steps(1);

    EXPECT_EQ(FixtureCount(*body), 2);
    EXPECT_EQ(left.GetComponent<Collider2D>()->attachedRigidbody(), body);
    EXPECT_FLOAT_EQ(body->bodyMass(), 2.0f);
    // The circle (area pi/4) and the box (area 1) share the mass by area.
    EXPECT_NEAR(body->worldCenterOfMass().x,
                (1.0f - 3.14159265f / 4.0f) / (1.0f + 3.14159265f / 4.0f), 1e-4f);

    Ball("wall", Kind::Static, {2.2f, 0}, 0.5f);
    body->SetVelocity({3, 0});
    Steps(10);
    EXPECT_EQ(log, (Log{"right hit wall", "cart hit wall"}));

    // Turning the body turns its children's colliders with it.
    body->SetVelocity({0, 0});
    cart.transform().SetAngleZ(90.0f);
    Steps(1);
    const b2Body& b = *cart.GetComponent<RigidBody2D>()->box2dBody();
    EXPECT_TRUE(right.GetComponent<Collider2D>()->fixtures()[0]->TestPoint(
        b.GetWorldPoint(b.GetLocalPoint(engine::ToB2(glm::vec2(right.transform().position()))))));
    EXPECT_TRUE(
        right.GetComponent<Collider2D>()->OverlapPoint(glm::vec2(right.transform().position())));
}

TEST_F(PhysicsTest, ColliderFindsItsBodyWhenTheHierarchyChanges) {
    GameObject& crate = Object("crate", {0, 0});
    auto* box = crate.AddComponent<engine::BoxCollider2D>();
    Steps(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_EQ(box->fixtures()[0]->GetBody()->GetType(), b2_staticBody);

    GameObject& carrier = Object("carrier", {3, 0});
    auto* body = Body(carrier, BodyType2D::Kinematic);
    crate.SetParent(&carrier);
    Steps(1);
    EXPECT_EQ(box->attachedRigidbody(), body);
    EXPECT_EQ(box->fixtures()[0]->GetBody(), body->box2dBody());

    scene().DestroyImmediate(*body);
    Steps(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    ASSERT_EQ(box->fixtures().size(), 1u);
    EXPECT_EQ(box->fixtures()[0]->GetBody()->GetType(), b2_staticBody);
}

// A body Box2D has put to sleep costs the sync nothing, but what the game
// changes on it still reaches its fixtures at the next step.
struct SleepingChange {
    const char* name;
    void (*change)(GameObject& part, engine::BoxCollider2D& box);
    glm::vec2 inside;  // a world point the part's fixture holds afterwards
    bool attached;     // to the cart's body, else to another, static or gone
    size_t fixtures;
};

class SleepingBodyChange : public PhysicsScene, public ::testing::TestWithParam<SleepingChange> {};

TEST_P(SleepingBodyChange, ReachesTheFixtures) {
    GameObject& cart = Object("cart", {0, 0});
    auto* body = Body(cart, BodyType2D::Dynamic);
    GameObject& part = Object("part", {1, 0}, &cart);
    auto* box = part.AddComponent<engine::BoxCollider2D>();
    Steps(60);
    ASSERT_FALSE(body->box2dBody()->IsAwake());
    ASSERT_TRUE(box->OverlapPoint({1.0f, 0.0f}));

    GetParam().change(part, *box);
    Steps(1);
    EXPECT_EQ(box->attachedRigidbody() == body, GetParam().attached);
    ASSERT_EQ(box->fixtures().size(), GetParam().fixtures);
    if (GetParam().fixtures > 0) {
        EXPECT_TRUE(box->OverlapPoint(GetParam().inside));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SleepingBodyChange,
    ::testing::Values(
        SleepingChange{"PartMoves",
                       [](GameObject& part, engine::BoxCollider2D&) {
                           part.transform().SetLocalPosition({3, 0, 0});
                       },
                       {3.0f, 0.4f},
                       true,
                       1},
        SleepingChange{"BoxGrows",
                       [](GameObject&, engine::BoxCollider2D& box) {
                           box.size = {5, 1};
                       },
                       {3.2f, 0.0f},
                       true,
                       1},
        SleepingChange{"PartLeavesTheCart",
                       [](GameObject& part, engine::BoxCollider2D&) { part.SetParent(nullptr); },
                       {1.0f, 0.0f},
                       false,
                       1},
        SleepingChange{"PartGetsItsOwnBody",
                       [](GameObject& part, engine::BoxCollider2D&) {
                           part.AddComponent<engine::RigidBody2D>();
                       },
                       {1.0f, 0.0f},
                       false,
                       1},
        SleepingChange{"PartDeactivated",
                       [](GameObject& part, engine::BoxCollider2D&) { part.SetActive(false); },
                       {},
                       false,
                       0},
        SleepingChange{"BoxDisabled",
                       [](GameObject&, engine::BoxCollider2D& box) { box.SetEnabled(false); },
                       {},
                       false,
                       0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, FieldEditsApplyBeforeTheNextStep) {
    GameObject& ball = Ball("ball", Kind::Dynamic, {0, 0});
    auto* body = ball.GetComponent<RigidBody2D>();
    auto* circle = ball.GetComponent<engine::CircleCollider2D>();
    physics.SetGravity({0, -10});
    body->gravityScale = 0.0f;
    Steps(5);
    EXPECT_FLOAT_EQ(body->position().y, 0.0f);

    body->bodyType = BodyType2D::Kinematic;
    body->gravityScale = 1.0f;
    body->SetVelocity({1, 0});
    Steps(5);
    EXPECT_NEAR(body->position().x, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(body->position().y, 0.0f) << "kinematic bodies feel no gravity";

    circle->radius = 2.0f;
    body->bodyType = BodyType2D::Dynamic;
    body->useAutoMass = true;
    circle->density = 3.0f;
    Steps(1);
    EXPECT_NEAR(body->bodyMass(), 3.0f * 3.14159265f * 4.0f, 1e-3f);
}

TEST_F(PhysicsTest, ForcesImpulsesAndTorque) {
    GameObject& ball = Ball("ball", Kind::Dynamic, {0, 0});
    auto* body = ball.GetComponent<RigidBody2D>();
    body->mass = 2.0f;
    body->AddForce({4, 0}, engine::ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(body->velocity().x, 2.0f);
    body->AddForce({100, 0});  // for one step: dv = F / m * dt
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 2.0f + 100.0f / 2.0f * 0.02f, 1e-4f);
    body->AddForceAtPosition({0, 2}, {0.5f, 0}, engine::ForceMode2D::Impulse);
    EXPECT_GT(body->angularVelocity(), 0.0f) << "a push up on the right turns it counter-clockwise";
    const float spin = body->angularVelocity();
    body->AddTorque(-1.0f, engine::ForceMode2D::Impulse);
    EXPECT_LT(body->angularVelocity(), spin);
}

struct MotorCase {
    float speed;  // degrees per second
};

class HingeMotor : public PhysicsScene, public ::testing::TestWithParam<MotorCase> {};

// A motorised hinge to the world turns its body at the motor's speed, about
// the anchor, against gravity.
TEST_P(HingeMotor, TurnsAtItsSpeed) {
    physics.SetGravity({0, -9.81f});
    GameObject& wheel = Object("wheel", {2, 1});
    auto* body = Body(wheel, BodyType2D::Dynamic);
    wheel.AddComponent<engine::BoxCollider2D>()->size = {2, 0.2f};
    auto* hinge = wheel.AddComponent<HingeJoint2D>();
    hinge->anchor = {-1, 0};
    hinge->useMotor = true;
    hinge->motorSpeed = GetParam().speed;
    Steps(50);

    EXPECT_NEAR(body->angularVelocity(), GetParam().speed, 0.5f);
    EXPECT_NEAR(hinge->jointSpeed(), GetParam().speed, 0.5f);
    EXPECT_NEAR(hinge->jointAngle(), GetParam().speed * 1.0f, 5.0f);
    EXPECT_NEAR(hinge->connectedAnchor.x, 1.0f, 1e-5f) << "the world point of the anchor";
    // The anchor stays where it was made.
    EXPECT_NEAR(
        glm::distance(glm::vec2(wheel.transform().TransformPoint({-1, 0, 0})), glm::vec2(1, 1)),
        0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, HingeMotor,
                         ::testing::Values(MotorCase{90.0f}, MotorCase{-180.0f}));

TEST_F(PhysicsTest, HingeLimitsDisablingAndBreaking) {
    physics.SetGravity({0, -9.81f});
    GameObject& post = Object("post", {0, 0});
    auto* postBody = Body(post, BodyType2D::Static);
    GameObject& arm = Object("arm", {1, 0});
    auto* armBody = Body(arm, BodyType2D::Dynamic);
    arm.AddComponent<engine::BoxCollider2D>()->size = {2, 0.2f};
    auto* hinge = arm.AddComponent<HingeJoint2D>();
    hinge->connectedBody = postBody;
    hinge->anchor = {-1, 0};
    hinge->useLimits = true;
    hinge->lowerAngle = -30.0f;
    hinge->upperAngle = 30.0f;
    Steps(100);
    EXPECT_NEAR(hinge->jointAngle(), -30.0f, 1.0f) << "the arm hangs at its lower limit";
    EXPECT_NEAR(armBody->rotation(), -30.0f, 1.0f);

    hinge->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(hinge->box2dJoint(), nullptr);
    Steps(50);
    EXPECT_LT(armBody->position().y, -2.0f) << "free, it falls";

    hinge->SetEnabled(true);
    hinge->breakForce = 1.0f;
    Steps(2);
    EXPECT_EQ(arm.GetComponent<HingeJoint2D>(), nullptr) << "too weak to hold: it broke and went";
}

TEST_F(PhysicsTest, JointToADestroyedBodyHoldsToTheWorld) {
    GameObject& a = Ball("a", Kind::Dynamic, {0, 0});
    GameObject& b = Ball("b", Kind::Dynamic, {1, 0});
    auto* hinge = b.AddComponent<HingeJoint2D>();
    hinge->connectedBody = a.GetComponent<RigidBody2D>();
    Steps(1);
    ASSERT_NE(hinge->box2dJoint(), nullptr);
    scene().DestroyImmediate(a);
    physics.SetGravity({0, -9.81f});
    Steps(20);
    ASSERT_NE(hinge->box2dJoint(), nullptr);
    EXPECT_NEAR(b.GetComponent<RigidBody2D>()->position().y, 0.0f, 0.01f);
}

// Motor and limit fields changed on a joint that already exists reach it,
// and a joint made again (after being off) gets the fields as they are. The
// arm hangs from its end: only its motor keeps it turning evenly.
struct HingeChange {
    const char* name;
    void (*change)(HingeJoint2D&);
    void (*check)(const HingeJoint2D&);
};

void TurnsAt(const HingeJoint2D& hinge, float speed) {
    EXPECT_NEAR(hinge.jointSpeed(), speed, 0.5f);
}

void SwingsFree(const HingeJoint2D& hinge) {
    EXPECT_GT(std::abs(hinge.jointSpeed() - 90.0f), 10.0f) << "still driven at the old speed";
}

class HingeFieldsChange : public PhysicsScene, public ::testing::TestWithParam<HingeChange> {};

TEST_P(HingeFieldsChange, TheJointFollowsTheFields) {
    physics.SetGravity({0, -9.81f});
    GameObject& arm = Object("arm", {2, 1});
    Body(arm, BodyType2D::Dynamic);
    arm.AddComponent<engine::BoxCollider2D>()->size = {2, 0.2f};
    auto* hinge = arm.AddComponent<HingeJoint2D>();
    hinge->anchor = {-1, 0};
    hinge->useMotor = true;
    hinge->motorSpeed = 90.0f;
    Steps(20);
    ASSERT_NEAR(hinge->jointSpeed(), 90.0f, 0.5f);
    GetParam().change(*hinge);
    Steps(1);
    hinge->SetEnabled(true);
    Steps(40);
    GetParam().check(*hinge);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HingeFieldsChange,
    ::testing::Values(
        HingeChange{"NewSpeed", [](HingeJoint2D& h) { h.motorSpeed = -45.0f; },
                    [](const HingeJoint2D& h) { TurnsAt(h, -45.0f); }},
        HingeChange{"MotorOff", [](HingeJoint2D& h) { h.useMotor = false; }, SwingsFree},
        HingeChange{"NoTorque", [](HingeJoint2D& h) { h.maxMotorTorque = 0.0f; }, SwingsFree},
        HingeChange{"LimitsOn",
                    [](HingeJoint2D& h) {
                        h.useLimits = true;
                        h.lowerAngle = 0.0f;
                        h.upperAngle = 50.0f;
                    },
                    [](const HingeJoint2D& h) {
                        EXPECT_NEAR(h.jointAngle(), 50.0f, 2.0f)
                            << "the motor holds it at the limit";
                    }},
        HingeChange{"Remade", [](HingeJoint2D& h) { h.SetEnabled(false); },
                    [](const HingeJoint2D& h) { TurnsAt(h, 90.0f); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physicstest

namespace physicstest {
namespace {

// A body under another body follows physics, not its parent: a resting
// child is not dragged along when the parent falls away.
TEST_F(PhysicsTest, ABodyUnderAMovingBodyStaysWherePhysicsPutsIt) {
    physics.SetGravity({0.0f, -9.81f});
    physics.SetInterpolation(engine::PhysicsWorld::Interpolation::Off);
    GameObject& ground = Object("ground", {0.0f, -0.5f});
    ground.AddComponent<engine::BoxCollider2D>()->size = {20.0f, 1.0f};
    GameObject& parent = Object("parent", {0.0f, 3.0f});
    Body(parent, BodyType2D::Dynamic);
    parent.AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
    GameObject& child = Object("child", {5.0f, 0.5f}, &parent);
    Body(child, BodyType2D::Dynamic);
    child.AddComponent<engine::BoxCollider2D>()->size = {1.0f, 1.0f};
    Steps(60);
    // The parent fell 2.8 units onto the ground; the child had nowhere to go.
    EXPECT_NEAR(parent.transform().position().y, 0.2f, 0.05f);
    EXPECT_NEAR(child.transform().position().x, 5.0f, 0.02f);
    EXPECT_NEAR(child.transform().position().y, 0.5f, 0.02f);
}

// A child's body made before its parent's, and put under it only later, is
// still written after its parent from then on: written first, the parent's
// move would carry its transform away from where its body is.
class BodyPutUnderAnother : public PhysicsScene, public ::testing::TestWithParam<int> {};

TEST_P(BodyPutUnderAnother, ItsTransformShowsItsBody) {
    physics.SetGravity({0.0f, -9.81f});
    physics.SetInterpolation(engine::PhysicsWorld::Interpolation::Off);
    GameObject& child = Object("child", {5.0f, 0.0f});
    auto* childBody = Body(child, BodyType2D::Dynamic);
    child.AddComponent<engine::BoxCollider2D>()->size = {1.0f, 1.0f};
    GameObject& parent = Object("parent", {0.0f, 3.0f});
    auto* parentBody = Body(parent, BodyType2D::Dynamic);
    parent.AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
    parentBody->gravityScale = 2.0f;  // falls faster than the child: the two part
    Steps(GetParam());
    child.SetParent(&parent);
    float worst = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Steps(1);
        worst = std::max(
            worst, glm::distance(glm::vec2(child.transform().position()), childBody->position()));
    }
    EXPECT_LT(worst, 1e-4f);
    EXPECT_LT(parent.transform().position().y - 3.0f, child.transform().position().y - 0.0f);
}

// Steps played before the child is put under the parent.
INSTANTIATE_TEST_SUITE_P(StepsBefore, BodyPutUnderAnother, ::testing::Values(0, 1, 10));

// A shape thousands of times its size away from its body leaves Box2D's
// float inertia about the centre at nothing, which it asserts on (a fuzzed
// prefab found it): the far shape collides without mass, whichever way the
// body takes its mass (from its shapes, or set), and a shape added later
// near the body gives it mass and inertia again.
TEST_F(PhysicsTest, AShapeFarFromItsBodyForItsSizeIsMasslessNotAnAssertion) {
    for (const bool setMass : {false, true}) {
        SCOPED_TRACE(setMass ? "set mass" : "mass from the shapes");
        GameObject& paddle = Object(setMass ? "set" : "auto", {0, 0});
        auto* body = Body(paddle, BodyType2D::Dynamic);
        body->useAutoMass = !setMass;
        body->mass = 4.0f;
        paddle.transform().SetLocalScale({5, 5, 1});
        auto* far = paddle.AddComponent<engine::BoxCollider2D>();
        far->size = {2.48f, 0.4f};
        far->offset = {9440.0f, 0.1f};
        const engine::log::Capture log;
        Steps(1);
        ASSERT_EQ(FixtureCount(*body), 1);
        EXPECT_EQ(far->fixtures()[0]->GetDensity(), 0.0f);
        EXPECT_TRUE(log.Contains("too far from")) << testing::PrintToString(log.Lines());

        auto* near = paddle.AddComponent<engine::CircleCollider2D>();
        near->radius = 0.5f;
        Steps(1);
        ASSERT_EQ(FixtureCount(*body), 2);
        EXPECT_GT(near->fixtures()[0]->GetDensity(), 0.0f);
        EXPECT_GT(body->box2dBody()->GetInertia(), 0.0f);
    }
}

// A small piece cut from the ground keeps its body at the ground's origin,
// tens of times its size away: it is no fault and keeps its mass.
TEST_F(PhysicsTest, ASmallPieceFarFromItsBodyKeepsItsMass) {
    GameObject& piece = Object("piece", {0, 0});
    auto* body = Body(piece, BodyType2D::Dynamic);
    auto* shape = piece.AddComponent<engine::BoxCollider2D>();
    shape->size = {0.3f, 0.3f};
    shape->offset = {12.0f, -9.0f};
    const engine::log::Capture log;
    Steps(1);
    ASSERT_EQ(FixtureCount(*body), 1);
    EXPECT_GT(shape->fixtures()[0]->GetDensity(), 0.0f);
    EXPECT_GT(body->box2dBody()->GetInertia(), 0.0f);
    EXPECT_FALSE(log.Contains("too far from")) << testing::PrintToString(log.Lines());
}

}  // namespace
}  // namespace physicstest
