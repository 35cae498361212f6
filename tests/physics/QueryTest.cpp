/*
 * Exercises world queries, the layer matrix and the drawing of bodies between steps. The query
 * tests share three balls in a row on the x axis, while the others build their own small scenes on
 * the common fixture. For drawing, the order matters: steps move the body, a draw puts the
 * transform at a blended pose, and BeginFrame puts the true pose back before the game goes on.
 * Most expected numbers follow from a ball radius of 0.5 and a step of 0.02 seconds.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::PhysicsWorld;

class Queries : public PhysicsTest {
protected:
    Queries() {
        // Along the x axis: a trigger at 2, a solid on layer 8 at 4, a solid on layer 0 at 6.
        Ball("sensor", Kind::Static, {2, 0}, 0.5f, true);
        // Made before the nearer ball, so a raycast that answered in creation order instead of by
        // distance would fail.
        Ball("far", Kind::Dynamic, {6, 0});
        Ball("near", Kind::Dynamic, {4, 0}).SetLayer(8);
        Steps(1);
    }
    // A miss converts to false, and its collider must not be read.
    static std::string NameOf(const engine::RaycastHit2D& hit) {
        return hit ? hit.collider->gameObject().name() : "nothing";
    }
};

TEST_F(Queries, RaycastFindsTheNearestMatchingCollider) {
    struct Case {
        float distance;
        uint32_t mask;
        PhysicsWorld::QueryTriggers triggers;
        const char* expected;
        float hitX;
    };
    // Each hitX is the ball's centre minus its radius: 2 - 0.5, 4 - 0.5 and 6 - 0.5. The last two
    // rows straddle the surface at 3.5, with a reach of 3.0 falling short and 3.6 touching. The 0
    // in the row that hits nothing is never compared.
    const Case cases[] = {
        {100, PhysicsWorld::ALL_LAYERS, PhysicsWorld::QueryTriggers::Include, "sensor", 1.5f},
        {100, PhysicsWorld::ALL_LAYERS, PhysicsWorld::QueryTriggers::Ignore, "near", 3.5f},
        {100, ~PhysicsWorld::LayerBit(8), PhysicsWorld::QueryTriggers::Ignore, "far", 5.5f},
        {3.0f, PhysicsWorld::LayerBit(8), PhysicsWorld::QueryTriggers::Include, "nothing", 0.0f},
        {3.6f, PhysicsWorld::LayerBit(8), PhysicsWorld::QueryTriggers::Include, "near", 3.5f},
    };
    for (const Case& c : cases) {
        // The direction has length 2, yet distance counts world units. If the length scaled the
        // ray, a reach of 3.0 would extend to 6 and wrongly hit the ball at 4.
        const engine::RaycastHit2D hit =
            physics.Raycast({0, 0}, {2, 0}, c.distance, c.mask, c.triggers);
        EXPECT_EQ(NameOf(hit), c.expected) << c.distance << " " << c.mask;
        if (!hit) continue;
        EXPECT_NEAR(hit.point.x, c.hitX, 1e-4f);
        // The ray starts at the origin and runs along x, so the distance equals the hit's x.
        EXPECT_NEAR(hit.distance, c.hitX, 1e-4f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
        EXPECT_EQ(hit.rigidbody, hit.collider->attachedRigidbody());
    }
    // A zero direction points nowhere and counts as a miss.
    EXPECT_FALSE(physics.Raycast({0, 0}, {0, 0}));
}

TEST_F(Queries, OverlapsReportEachColliderOnce) {
    std::vector<std::string> names;
    // The circle spans x from 1.8 to 4.2. It overlaps the sensor, which ends at 2.5, and the near
    // ball, which begins at 3.5, but not the far one, which begins at 5.5.
    for (Collider2D* c : physics.OverlapCircle({3, 0}, 1.2f))
        names.push_back(c->gameObject().name());
    // Sorted because the query's order is not part of what is tested.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"near", "sensor"}));
    EXPECT_EQ(physics
                  .OverlapCircle({3, 0}, 1.2f, PhysicsWorld::ALL_LAYERS,
                                 PhysicsWorld::QueryTriggers::Ignore)
                  .size(),
              1u);
    // From 2.6 to 3.4 the circle lies wholly in the gap between the two balls.
    EXPECT_EQ(physics.OverlapCircle({3, 0}, 0.4f).size(), 0u);
    ASSERT_EQ(physics.OverlapPoint({6.2f, 0.1f}).size(), 1u);
    EXPECT_EQ(physics.OverlapPoint({6.2f, 0.1f})[0]->gameObject().name(), "far");
    EXPECT_TRUE(physics.OverlapPoint({4, 0}, ~PhysicsWorld::LayerBit(8)).empty());
}

// The matrix decides which layers meet; changing it refilters live contacts.
TEST_F(PhysicsTest, LayerMatrixLetsBodiesPass) {
    physics.SetGravity({0, -9.81f});
    GameObject& floor = Object("floor", {0, 0});
    floor.AddComponent<engine::BoxCollider2D>()->size = {20, 1};
    GameObject& ghost = Ball("ghost", Kind::Dynamic, {-2, 2});
    GameObject& rock = Ball("rock", Kind::Dynamic, {2, 2});
    ghost.SetLayer(9);
    // Set as (9, 0) and read back as (0, 9): a pair has one entry whichever way round it is named,
    // and layer 9 against itself keeps its own.
    physics.SetLayerCollision(9, 0, PhysicsWorld::LayerContact::Ignore);
    EXPECT_FALSE(physics.LayersCollide(0, 9));
    EXPECT_TRUE(physics.LayersCollide(9, 9));
    Steps(100);
    // A hundred steps are 2 seconds, in which free fall covers about 19.6 units, far past the
    // floor.
    EXPECT_LT(ghost.GetComponent<engine::RigidBody2D>()->position().y, -5.0f);
    // The floor's top is at 0.5, half its height, and the ball's radius adds another 0.5.
    EXPECT_NEAR(rock.GetComponent<engine::RigidBody2D>()->position().y, 1.0f, 0.03f);

    // The rock is already lying on the floor, so the new layer must end a contact that exists, not
    // just prevent a future one.
    rock.SetLayer(9);
    Steps(50);
    EXPECT_LT(rock.GetComponent<engine::RigidBody2D>()->position().y, -1.0f)
        << "a layer change refilters";
}

// Drawing shows each moving body between its last two steps; the next frame
// starts from the true pose again.
TEST_F(PhysicsTest, DrawInterpolatesAndTheFrameRestores) {
    GameObject& ball = Ball("ball", Kind::Dynamic, {0, 0});
    auto* body = ball.GetComponent<engine::RigidBody2D>();
    body->SetVelocity({10, 0});
    GameObject& still = Ball("still", Kind::Dynamic, {0, 5});
    Steps(3);
    bool sawBetween = false;
    for (int frame = 0; frame < 6; ++frame) {
        const float before = body->position().x;
        engine.RunFrame();
        const float shown = ball.transform().position().x;
        const float now = body->position().x;
        EXPECT_LE(shown, now + 1e-5f);
        // At speed 10 a step covers 0.2, so the drawn pose may trail the true one by at most that
        // much.
        EXPECT_GE(shown, now - 10.0f * 0.02f - 1e-5f);
        // Counts only a frame that moved the body and drew it visibly behind; a frame without a
        // step proves nothing.
        sawBetween = sawBetween || (shown < now - 1e-3f && now > before);
        physics.BeginFrame();
        EXPECT_FLOAT_EQ(ball.transform().position().x, now);
    }
    EXPECT_TRUE(sawBetween);
    EXPECT_FLOAT_EQ(still.transform().position().y, 5.0f);

    physics.SetInterpolation(PhysicsWorld::Interpolation::Off);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(ball.transform().position().x, body->position().x);
}

// A window may draw again before the next game frame: each draw places the
// body between the same two steps.
TEST_F(PhysicsTest, EachDrawBetweenFramesPlacesTheBodyAnew) {
    GameObject& ball = Ball("ball", Kind::Dynamic, {0, 0});
    auto* body = ball.GetComponent<engine::RigidBody2D>();
    body->SetVelocity({10, 0});
    Steps(3);
    const float now = body->position().x;
    physics.Draw(0.25f);
    // A draw at 0.25 shows the body a quarter of the way from the previous step to the last, three
    // quarters of 0.2 behind.
    EXPECT_NEAR(ball.transform().position().x, now - 0.75f * 0.2f, 1e-4f);
    // No BeginFrame comes between the two draws. Blending from the pose already shown, and not
    // from the stored steps, would give a wrong place here.
    physics.Draw(0.75f);
    EXPECT_NEAR(ball.transform().position().x, now - 0.25f * 0.2f, 1e-4f);
    physics.BeginFrame();
    EXPECT_FLOAT_EQ(ball.transform().position().x, now);
}

// A game move between the last step and drawing wins over interpolation,
// and the next step takes the body there.
TEST_F(PhysicsTest, GameMovesAreKeptThroughDrawing) {
    GameObject& ball = Ball("ball", Kind::Dynamic, {0, 0});
    ball.GetComponent<engine::RigidBody2D>()->SetVelocity({10, 0});
    Steps(3);
    MoveTo(ball, {-7, 1});
    physics.Draw(0.5f);
    EXPECT_FLOAT_EQ(ball.transform().position().x, -7.0f);
    physics.BeginFrame();
    // BeginFrame must not undo the game's move. The step then starts from -7 and the velocity,
    // which the move leaves alone, adds 10 * 0.02 = 0.2.
    Steps(1);
    EXPECT_NEAR(ball.GetComponent<engine::RigidBody2D>()->position().x, -7.0f + 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(ball.GetComponent<engine::RigidBody2D>()->position().y, 1.0f);
}

}  // namespace
}  // namespace physicstest
