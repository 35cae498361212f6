/*
 * Cuts the fixture's pillar through and checks what becomes of its freed top: a falling piece or,
 * with the top edge anchored, ground that stays. A stamp is followed by at least one frame before
 * its results are read, because the cut, the split event and the spawned piece come with the
 * frame. The later tests stamp from a collision handler on a ball instead, and check that the mask
 * is unchanged when Stamp returns there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TerrainSceneFixture.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/terrain/components/TerrainPieceSpawner.h"

namespace terrainscene {
namespace {

using engine::DestructibleSprite;
using engine::GameObject;

constexpr const char* SPAWNER =
    R"(, {"type": "TerrainPieceSpawner", "density": 2, "pieceTag": "Debris"})";

// The pillar cut through at y = 2 leaves its top loose: the circle reaches
// up to 2.35 in the pillar's middle and to 2.245 at its sides.
constexpr glm::vec2 CUT{1.25f, 2.0f};
constexpr float CUT_RADIUS = 0.35f;
constexpr float PIECE_BOTTOM = 2.245f;

struct AnchorCase {
    const char* anchors;
    int pieces;  // the loose tops that fall
};

// Built on TerrainScene rather than TerrainSceneTest, which already derives from ::testing::Test;
// TestWithParam would bring in a second copy of that base.
class Anchors : public TerrainScene, public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchors, ACutThatFreesThePillarTopDropsItAsAPiece) {
    WriteGround(std::string(R"(, "anchors": ")") + GetParam().anchors + "\"", SPAWNER);
    DestructibleSprite* ground = LoadGround();
    ASSERT_NE(ground, nullptr);
    auto* spawner = ground->gameObject().GetComponent<engine::TerrainPieceSpawner>();
    std::vector<engine::Ref<GameObject>> pieces;
    spawner->onPieceSpawned.Subscribe([&](GameObject& piece) { pieces.emplace_back(&piece); });
    std::vector<float> splitAreas;
    ground->onSplit.Subscribe(
        [&](const engine::terrain::SplitRegion& region) { splitAreas.push_back(region.area); });

    ground->Stamp(CUT, CUT_RADIUS);
    Frames(1);
    ASSERT_EQ(static_cast<int>(pieces.size()), GetParam().pieces);
    EXPECT_EQ(static_cast<int>(splitAreas.size()), GetParam().pieces);
    // Nothing fell, so splitAreas[0] and pieces[0] below would read empty vectors. The pillar
    // reaches the picture's top edge, which is why AllEdges holds its top.
    if (GetParam().pieces == 0) {
        EXPECT_TRUE(ground->IsSolid({1.25f, 2.7f})) << "an anchored top stays";
        return;
    }
    // The loose top is at most a block of 0.5 by 3 - 2.245 = 0.755, an area of 0.3775. The
    // circle's arc rises above that bottom line and takes a little more, hence 0.3575 give or take
    // 0.02.
    EXPECT_NEAR(splitAreas[0], 0.5f * (3.0f - PIECE_BOTTOM) - 0.02f, 0.02f);
    EXPECT_FALSE(ground->IsSolid({1.25f, 2.7f})) << "the piece left the ground";

    GameObject& piece = *pieces[0];
    EXPECT_EQ(piece.tag(), "Debris");
    // The sprite's pivot is zero (checked below), so the piece's position is its bottom-left
    // corner. The height may be off by one cell, 1/32 of a unit.
    EXPECT_NEAR(piece.transform().position().x, PILLAR_MIN.x, 1e-4f);
    EXPECT_NEAR(piece.transform().position().y, PIECE_BOTTOM, 1.0f / CELLS_PER_UNIT);
    auto* body = piece.GetComponent<engine::RigidBody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType, engine::BodyType2D::Dynamic);
    EXPECT_NEAR(body->bodyMass(), 2.0f * splitAreas[0], 0.1f) << "density times area";
    EXPECT_FALSE(piece.GetComponents<engine::PolygonCollider2D>().empty());
    auto* sprite = piece.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pivot, glm::vec2(0.0f));
    EXPECT_NEAR(sprite->size.x, 0.5f, 0.05f);
    EXPECT_EQ(sprite->sprite->width(),
              static_cast<int>(std::lround(sprite->size.x * PIXELS_PER_UNIT)));

    // Pushed off the stump, it falls onto the slab and lies on it, not in it.
    body->SetVelocity({-1.5f, 0.0f});
    Seconds(4.0f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    EXPECT_LT(piece.transform().position().y, CUT.y);
    for (const auto* collider : piece.GetComponents<engine::PolygonCollider2D>()) {
        for (const b2Fixture* f : collider->fixtures())
            EXPECT_GT(f->GetAABB(0).lowerBound.y, 1.0f - 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, Anchors,
                         ::testing::Values(AnchorCase{"Bottom", 1}, AnchorCase{"BottomAndSides", 1},
                                           AnchorCase{"AllEdges", 0}),
                         [](const auto& info) { return std::string(info.param.anchors); });

// Stamps from collision handlers, which run after Box2D's step but inside
// the engine's: the cut waits, and is applied before the next step.
class DigOnLanding final : public engine::Component {
public:
    engine::Ref<DestructibleSprite> ground;
    glm::vec2 offset{0.0f};  // from the contact point to the crater's centre
    float radius = 0.5f;
    int digs = 0;
    bool cutInsideHandler = false;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        // Landing on a dropped piece, which is tagged Debris, digs nothing.
        if (!ground || !collision.gameObject->CompareTag("Ground")) return;
        const auto& mask = ground->terrain()->Mask();
        // mask refers to the ground's own cells, so counting again after Stamp shows whether the
        // cut was applied at once.
        const int before = mask.SolidCount(mask.Bounds());
        ground->Stamp(collision.GetContact(0).point + offset, radius);
        cutInsideHandler = cutInsideHandler || mask.SolidCount(mask.Bounds()) != before;
        ++digs;
    }
};

TEST_F(TerrainSceneTest, ABallThatDigsWhereItLandsDigsThroughTheGround) {
    DestructibleSprite* ground = LoadGround();
    ASSERT_NE(ground, nullptr);
    GameObject& ball = Ball("Ball", {-1.0f, 2.0f}, 0.2f);
    auto* digger = ball.AddComponent<DigOnLanding>();
    digger->ground = ground;
    Seconds(4.0f);
    EXPECT_FALSE(digger->cutInsideHandler);
    // A crater of radius 0.5 at the slab's top, y = 1, reaches down to 0.5, so getting through
    // takes at least a second landing.
    EXPECT_GE(digger->digs, 2);
    EXPECT_LT(ball.transform().position().y, -1.0f) << "through a slab one unit deep";
    EXPECT_FALSE(ground->IsSolid({-1.0f, 0.5f}));
}

TEST_F(TerrainSceneTest, ACutFromAHandlerCanDropThePieceTheBallStandsOn) {
    WriteGround("", SPAWNER);
    DestructibleSprite* ground = LoadGround();
    ASSERT_NE(ground, nullptr);
    GameObject& ball = Ball("Ball", {1.25f, 3.5f}, 0.2f);
    auto* digger = ball.AddComponent<DigOnLanding>();
    digger->ground = ground;
    // The ball lands near (1.25, 3), so this offset of (0, -1) puts the crater's centre at CUT.
    digger->offset = CUT - glm::vec2(1.25f, 3.0f);
    digger->radius = CUT_RADIUS;
    Seconds(0.5f);
    ASSERT_GE(digger->digs, 1);
    EXPECT_FALSE(digger->cutInsideHandler);
    EXPECT_FALSE(ground->IsSolid({1.25f, 2.7f}));
    // The ball rides the top down onto the stump.
    Seconds(1.5f);
    // On the uncut pillar the ball's centre rests at 3.2. The piece's sides end at 2.245 and the
    // stump's at 1.755, a drop of 0.49, so it must have sunk by more than 0.4.
    EXPECT_LT(ball.transform().position().y, 3.2f - 0.4f);
    EXPECT_EQ(scene().FindGameObjectsWithTag("Debris").size(), 1u);
}

}  // namespace
}  // namespace terrainscene
