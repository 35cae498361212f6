#include <gtest/gtest.h>

#include "platform/terrain/Stamp.h"
#include "platform/terrain/TerrainCollider.h"
#include "terrain/TerrainTestSupport.h"

namespace engine::terrain {
namespace {

using test::CELLS_PER_UNIT;
constexpr float GROUND_TOP = 2.0f;  // world y of the ground's surface

// 12 x 4 units of terrain with ground up to y = 2, in chunks of 32 cells (1 unit).
class ColliderTest : public ::testing::Test {
protected:
    ColliderTest() {
        mask.Fill({0, 0, mask.Width(), static_cast<int>(GROUND_TOP * CELLS_PER_UNIT)},
                  CellFill::Solid);
        settings.chunkSize = 32;
    }

    test::PhysicsWorld physics;
    TerrainMask mask{384, 128, CELLS_PER_UNIT, {0.0f, 0.0f}, CellFill::Empty};
    ColliderSettings settings;
};

TEST_F(ColliderTest, OnlyTheChunksACutTouchesAreRebuilt) {
    TerrainCollider collider(physics.ground, mask, settings);
    ASSERT_EQ(collider.ChunkColumns(), 12);
    ASSERT_EQ(collider.ChunkRows(), 4);
    std::vector<std::vector<b2Fixture*>> before;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 12; ++column) {
            const auto fixtures = collider.ChunkFixtures(column, row);
            before.emplace_back(fixtures.begin(), fixtures.end());
            // One loop per chunk holding ground, none above it.
            EXPECT_EQ(fixtures.size(), row < 2 ? 1u : 0u) << column << "," << row;
        }
    }

    // A crater inside chunk (5, 1), and a hole of its own in (8, 0) that stays
    // a cell clear of that chunk's edges.
    const CellRect crater = StampCircle(mask, {{5.5f, 1.5f}, 0.3f});
    const CellRect hole = StampCircle(mask, {{8.5f, 0.5f}, 0.4f});
    EXPECT_EQ(collider.ChunksTouchedBy(crater), (CellRect{5, 1, 6, 2}));
    EXPECT_EQ(collider.Rebuild(crater.Union(hole)), 8);  // the union spans 4 x 2 chunks
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 12; ++column) {
            const auto fixtures = collider.ChunkFixtures(column, row);
            const std::vector<b2Fixture*> after(fixtures.begin(), fixtures.end());
            const bool touched = column >= 5 && column <= 8 && row <= 1;
            const std::size_t holes =
                (column == 5 && row == 1) || (column == 8 && row == 0) ? 1 : 0;
            EXPECT_EQ(after.size(), (row < 2 ? 1u : 0u) + holes) << column << "," << row;
            if (!touched) {
                EXPECT_EQ(after, before[row * 12 + column]) << column << "," << row;
            }
        }
    }

    // Rebuilding the crater alone touches its own chunk and nothing else.
    const auto others = collider.ChunkFixtures(6, 1);
    const std::vector<b2Fixture*> neighbour(others.begin(), others.end());
    EXPECT_EQ(collider.Rebuild(crater), 1);
    EXPECT_EQ(std::vector<b2Fixture*>(collider.ChunkFixtures(6, 1).begin(),
                                      collider.ChunkFixtures(6, 1).end()),
              neighbour);
}

TEST_F(ColliderTest, ACellNearAChunkEdgeRebuildsBothSides) {
    TerrainCollider collider(physics.ground, mask, settings);
    // Column 64 is the first of chunk column 2, whose corner samples chunk 1 shares.
    EXPECT_EQ(collider.ChunksTouchedBy({64, 10, 65, 11}), (CellRect{1, 0, 3, 1}));
    // Column 63 is read by chunk 2 too, for the ghost vertices of its chains.
    EXPECT_EQ(collider.ChunksTouchedBy({63, 10, 64, 11}), (CellRect{1, 0, 3, 1}));
    EXPECT_EQ(collider.ChunksTouchedBy({62, 10, 63, 11}), (CellRect{1, 0, 2, 1}));
    EXPECT_EQ(collider.ChunksTouchedBy({0, 0, 1, 1}), (CellRect{0, 0, 1, 1}));
    EXPECT_EQ(collider.ChunksTouchedBy({383, 127, 400, 140}), (CellRect{11, 3, 12, 4}));
    EXPECT_TRUE(collider.ChunksTouchedBy({500, 0, 510, 5}).Empty());
}

TEST_F(ColliderTest, FiltersAndUserDataReachEveryFixtureAndSurviveRebuilds) {
    settings.filter.categoryBits = 0x0004;
    settings.userData = 17;
    TerrainCollider collider(physics.ground, mask, settings);
    b2Filter filter;
    filter.categoryBits = 0x0008;
    filter.maskBits = 0x0001;
    collider.SetFilter(filter);
    collider.SetUserData(42);
    collider.Rebuild(StampCircle(mask, {{3.0f, 2.0f}, 0.5f}));
    int fixtures = 0;
    for (b2Fixture* fixture = physics.ground->GetFixtureList(); fixture;
         fixture = fixture->GetNext()) {
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0008);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0x0001);
        EXPECT_EQ(fixture->GetUserData().pointer, 42u);
        EXPECT_EQ(fixture->GetType(), b2Shape::e_chain);
        ++fixtures;
    }
    EXPECT_EQ(fixtures, 24);
}

TEST_F(ColliderTest, DestroyingTheColliderRemovesItsFixtures) {
    {
        TerrainCollider collider(physics.ground, mask, settings);
        EXPECT_NE(physics.ground->GetFixtureList(), nullptr);
    }
    EXPECT_EQ(physics.ground->GetFixtureList(), nullptr);
}

// Balls dropped onto the ground come to rest on its surface, wherever they
// land (on chunk seams too): the chains' solid side faces the right way.
TEST_F(ColliderTest, BallsRestOnUncutGround) {
    TerrainCollider collider(physics.ground, mask, settings);
    const float xs[] = {0.3f, 2.0f, 3.0f, 4.51f, 7.0f, 11.7f};
    std::vector<b2Body*> balls;
    for (const float x : xs) balls.push_back(physics.DropCircle({x, GROUND_TOP + 1.0f}, 0.2f));
    physics.Step(150);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const b2Vec2 p = balls[i]->GetPosition();
        EXPECT_NEAR(p.y, GROUND_TOP + 0.2f, 0.02f) << "ball at " << xs[i];
        EXPECT_NEAR(p.x, xs[i], 0.01f) << "ball at " << xs[i];
        EXPECT_LT(balls[i]->GetLinearVelocity().Length(), 0.01f) << "ball at " << xs[i];
    }
}

TEST_F(ColliderTest, ABallOnGroundThatIsCutAwayFalls) {
    TerrainCollider collider(physics.ground, mask, settings);
    b2Body* ball = physics.DropCircle({4.0f, GROUND_TOP + 0.5f}, 0.2f);
    physics.Step(100);
    ASSERT_NEAR(ball->GetPosition().y, GROUND_TOP + 0.2f, 0.02f);

    // Between steps: cut a crater under the ball and rebuild.
    collider.Rebuild(StampCircle(mask, {{4.0f, GROUND_TOP}, 0.8f}));
    physics.Step(150);
    // It comes to rest at the crater's bottom.
    EXPECT_NEAR(ball->GetPosition().y, GROUND_TOP - 0.8f + 0.2f, 0.05f);
    EXPECT_NEAR(ball->GetPosition().x, 4.0f, 0.05f);
}

// A frictionless box sliding across chunk seams keeps its speed: the seams'
// loops meet flush, with nothing for a corner to catch on.
TEST_F(ColliderTest, ABoxSlidesAcrossChunkSeamsWithoutCatching) {
    TerrainCollider collider(physics.ground, mask, settings);
    for (b2Fixture* fixture = physics.ground->GetFixtureList(); fixture;
         fixture = fixture->GetNext()) {
        fixture->SetFriction(0.0f);
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {0.5f, GROUND_TOP + 0.1f + 0.02f};
    def.fixedRotation = false;
    b2Body* box = physics.world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(0.3f, 0.1f);
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &shape;
    fixtureDef.density = 1.0f;
    fixtureDef.friction = 0.0f;
    box->CreateFixture(&fixtureDef);
    physics.Step(25);  // settle
    box->SetLinearVelocity({4.0f, 0.0f});
    physics.Step(125);  // 2.5 s: ten units, across nine seams
    EXPECT_GT(box->GetPosition().x, 10.0f);
    EXPECT_NEAR(box->GetLinearVelocity().x, 4.0f, 0.02f);
    EXPECT_NEAR(box->GetAngle(), 0.0f, 0.01f);
    EXPECT_NEAR(box->GetPosition().y, GROUND_TOP + 0.1f, 0.03f);
}

TEST_F(ColliderTest, ARebuildAskedForDuringAStepWaitsForTheNextCall) {
    TerrainCollider collider(physics.ground, mask, settings);
    // A contact listener is where a game would be tempted to cut.
    struct CutOnContact : b2ContactListener {
        TerrainCollider* collider;
        TerrainMask* mask;
        int rebuilt = -1;
        void BeginContact(b2Contact*) override {
            if (rebuilt < 0)
                rebuilt = collider->Rebuild(StampCircle(*mask, {{6.0f, GROUND_TOP}, 0.5f}));
        }
    } listener;
    listener.collider = &collider;
    listener.mask = &mask;
    physics.world.SetContactListener(&listener);
    physics.DropCircle({6.0f, GROUND_TOP + 0.3f}, 0.2f);
    physics.Step(20);
    EXPECT_EQ(listener.rebuilt, 0);
    EXPECT_EQ(collider.ChunkFixtures(6, 1).size(), 1u);  // still the old outline
    EXPECT_EQ(collider.Flush(), 4);                      // the crater's 2 x 2 chunks
    physics.world.SetContactListener(nullptr);
}

}  // namespace
}  // namespace engine::terrain
