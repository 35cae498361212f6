// The two explosion pushes, read back from the velocity one physics step
// gives a body of mass 1 (a force F gives F × dt, an impulse F itself).

#include <string>
#include <vector>

#include "ActorFixture.h"
#include "actors/BodyForceExt.h"
#include "platform/physics/RigidBody2D.h"

namespace actorstest {
namespace {

using BodyForceExtTest = ActorTest;

// Runs both explosion pushes of BodyForceExt, and its push along a steering direction, on dynamic
// bodies and compares the velocity after one physics step with a force worked out by hand. The two
// table tests first place and push a body for each case, then take a single step for all of them,
// and read bodies[i] back against cases[i]. A force is turned into a velocity by DT; an impulse is
// compared as it is.
constexpr float DT = static_cast<float>(engine::Time::FIXED_DELTA_TIME);

// The tolerance of 1e-3 is absolute and applies to each axis, so a case that expects zero also
// fails on a small sideways drift. The label names the failing row.
void ExpectVelocity(const engine::RigidBody2D& body, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(body.velocity().x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(body.velocity().y, expected.y, 1e-3f) << what;
}

TEST_F(BodyForceExtTest, AddExplosionForceFadesOverOneUnitAndBendsUp) {
    constexpr float FORCE = 10.0f;
    struct Case {
        const char* what;
        glm::vec2 offset;  // body − blast
        float radius;
        float upwards;
        engine::ForceMode2D mode;
        glm::vec2 push;  // the force (or impulse) expected
    };
    // The expected push is FORCE × (1 − distance) along offset + (0, upwards), made a unit vector.
    // In the first row that is 10 × (1 − 0.5) = 5 along x. In the lift row the fade is 1 − 0.3 =
    // 0.7, so 7 × (0.6, 0.8) = (4.2, 5.6).
    const Case cases[] = {
        {"half a unit away: half the force",
         {0.5f, 0.0f},
         10.0f,
         0.0f,
         engine::ForceMode2D::Force,
         {5.0f, 0.0f}},
        {"the radius does not enter",
         {0.5f, 0.0f},
         100.0f,
         0.0f,
         engine::ForceMode2D::Force,
         {5.0f, 0.0f}},
        {"a unit or more away: nothing",
         {0.0f, -1.5f},
         10.0f,
         0.0f,
         engine::ForceMode2D::Force,
         {0.0f, 0.0f}},
        {"at the blast without lift: nothing",
         {0.0f, 0.0f},
         10.0f,
         0.0f,
         engine::ForceMode2D::Force,
         {0.0f, 0.0f}},
        {"at the blast with lift: straight up",
         {0.0f, 0.0f},
         10.0f,
         0.5f,
         engine::ForceMode2D::Force,
         {0.0f, 10.0f}},
        // d = (0.3, 0) + (0, 0.4): direction (0.6, 0.8), the fade from the true distance 0.3.
        {"lift bends the push",
         {0.3f, 0.0f},
         10.0f,
         0.4f,
         engine::ForceMode2D::Force,
         {4.2f, 5.6f}},
        {"an impulse", {0.0f, -0.5f}, 10.0f, 0.0f, engine::ForceMode2D::Impulse, {0.0f, -5.0f}},
    };
    const glm::vec3 blast(1.0f, 2.0f, 0.0f);
    // Several cases share one position, so these bodies must not collide with one another, and the
    // rows that expect zero need them free of gravity.
    std::vector<engine::RigidBody2D*> bodies;
    for (const Case& c : cases) {
        engine::GameObject& o = Object(c.what, glm::vec2(blast) + c.offset);
        bodies.push_back(Body(o, engine::BodyType2D::Dynamic));
        BodyForceExt::AddExplosionForce(*bodies.back(), FORCE, blast, c.radius, c.upwards, c.mode);
    }
    Steps(1);
    for (size_t i = 0; i < bodies.size(); ++i) {
        const Case& c = cases[i];
        ExpectVelocity(*bodies[i], c.mode == engine::ForceMode2D::Impulse ? c.push : c.push * DT,
                       c.what);
    }
}

TEST_F(BodyForceExtTest, AddExplosionForce2FadesOverTheRadiusAndAddsTheUplift) {
    constexpr float FORCE = 100.0f;
    constexpr float RADIUS = 10.0f;
    struct Case {
        const char* what;
        glm::vec3 offset;  // body − blast
        float uplift;
        glm::vec2 force;
    };
    // With d the 3D distance, the blast part is FORCE × (1 − d / RADIUS) along the offset. At (3,
    // 4) d is 5, which leaves 50 × (0.6, 0.8) = (30, 40). The factor is not clamped: at d = 20 it
    // is −1, hence the pull. A nonzero uplift adds FORCE × (1 − uplift / RADIUS) upwards: 95 for
    // 0.5, and 80 for 2, which makes 40 + 80 = 120.
    const Case cases[] = {
        {"at the blast: only the uplift", {0.0f, 0.0f, 0.0f}, 0.5f, {0.0f, 95.0f}},
        {"at the blast without uplift: nothing", {0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f}},
        {"half the radius away: half the force", {3.0f, 4.0f, 0.0f}, 0.0f, {30.0f, 40.0f}},
        {"depth counts in the distance, not in the direction",
         {3.0f, 0.0f, 4.0f},
         0.0f,
         {30.0f, 0.0f}},
        {"beyond the radius it pulls back", {20.0f, 0.0f, 0.0f}, 0.0f, {-100.0f, 0.0f}},
        {"the uplift adds a straight force", {3.0f, 4.0f, 0.0f}, 2.0f, {30.0f, 120.0f}},
    };
    const glm::vec3 blast(-2.0f, 1.0f, 0.0f);
    std::vector<engine::RigidBody2D*> bodies;
    for (const Case& c : cases) {
        engine::GameObject& o = scene().CreateObject(c.what);
        // The position is set in 3D because one case differs from the blast in depth.
        o.transform().SetPosition(blast + c.offset);
        bodies.push_back(Body(o, engine::BodyType2D::Dynamic));
        BodyForceExt::AddExplosionForce2(*bodies.back(), FORCE, blast, RADIUS, c.uplift, true);
    }
    Steps(1);
    for (size_t i = 0; i < bodies.size(); ++i)
        ExpectVelocity(*bodies[i], cases[i].force * DT, cases[i].what);
}

TEST_F(BodyForceExtTest, AlongTheSteeringThePushFollowsTheStickAndWithoutAFistOnlyTheUpliftIsLeft) {
    engine::RigidBody2D* steered =
        Body(Object("steered", {0.0f, 0.0f}), engine::BodyType2D::Dynamic);
    // The stick pushed straight up: a unit direction, so 1 − 1/10 of the force.
    BodyForceExt::AddForceAlong(*steered, 100.0f, {0.0f, 1.0f, 0.0f}, 10.0f, 0.0f);
    // Standing 5 units to the side makes a wrongly used blast position visible: it would add 100 ×
    // (1 − 5/10) = 50 along x, where the test expects 0.
    engine::RigidBody2D* unsteered =
        Body(Object("unsteered", {5.0f, 0.0f}), engine::BodyType2D::Dynamic);
    // No fist is out: the blast position is not used and no direction is left.
    BodyForceExt::AddExplosionForce2(*unsteered, 100.0f, {0.0f, 0.0f, 0.0f}, 10.0f, 0.5f, false);
    Steps(1);
    ExpectVelocity(*steered, glm::vec2(0.0f, 90.0f) * DT, "steered");
    ExpectVelocity(*unsteered, glm::vec2(0.0f, 95.0f) * DT, "unsteered");
}

}  // namespace
}  // namespace actorstest
