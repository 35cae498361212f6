// The shipped stages of mode 1, each loaded by the real game: the
// pieces the rules look for are there and where play needs them, the stage
// is closed on every side so a flight always ends, and left alone it stands
// still (nothing dies or tumbles away before the player acts).

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "GroupStageRun.h"
#include "actors/Enemy.h"
#include "actors/GroundOutline.h"
#include "actors/StageWall.h"
#include "actors/Weapon.h"
#include "platform/app/Service.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/terrain/components/DestructibleSprite.h"
#include "platform/terrain/components/TerrainCollider2D.h"
#include "stage/Player.h"
#include "stage/Stage.h"

namespace contenttest {
namespace {

using engine::GameObject;
using engine::PhysicsWorld;

// How far below a figure's soles its support is looked for.
constexpr float SUPPORT_DEPTH = 0.12f;
// Left alone for this long, no body may drift farther than DRIFT.
constexpr float SETTLE_SECONDS = 5.0f;
constexpr float DRIFT = 0.25f;

PhysicsWorld& Physics() {
    return *engine::Service<PhysicsWorld>::Get();
}

glm::vec2 Position(const GameObject& object) {
    return glm::vec2(object.transform().position());
}

bool InView(glm::vec2 p) {
    return std::abs(p.x) < VIEW_HALF_WIDTH && std::abs(p.y) < VIEW_HALF_HEIGHT;
}

// Something solid just below the figure's soles: carvable ground of the
// stage or the solid collider of another piece.
bool Supported(const GameObject& stage, const GameObject& figure) {
    const glm::vec2 below = Position(figure) - glm::vec2(0.0f, SUPPORT_DEPTH);
    for (const auto* ground : stage.GetComponentsInChildren<engine::DestructibleSprite>()) {
        if (ground->IsSolid(below)) return true;
    }
    for (const engine::Collider2D* collider : Physics().OverlapPoint(
             below, PhysicsWorld::ALL_LAYERS, PhysicsWorld::QueryTriggers::Ignore)) {
        if (&collider->gameObject() != &figure) return true;
    }
    return false;
}

// The bodies that take part in the simulation now: crates, planks and the
// figures' own bodies (their ragdoll parts wait outside it).
std::vector<engine::RigidBody2D*> LiveBodies(const GameObject& stage) {
    std::vector<engine::RigidBody2D*> bodies = stage.GetComponentsInChildren<engine::RigidBody2D>();
    std::erase_if(bodies, [](const engine::RigidBody2D* body) {
        return !body->simulated || body->bodyType != engine::BodyType2D::Dynamic;
    });
    return bodies;
}

class GroupStage : public GroupStageRun {};

TEST_P(GroupStage, HoldsItsCastAndGroundWhereTheyPlay) {
    Stage* stage = Play();
    ASSERT_NE(stage, nullptr);
    const GameObject& root = stage->gameObject();
    EXPECT_EQ(stage->MissileCount(), 3);

    // The equipped character took the placeholder's spot: on ground, in the
    // lower half, above the stick's third.
    const Player* player = stage->player.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->gameObject().CompareTag("Player"));
    EXPECT_FALSE(player->IsDie());
    const glm::vec2 at = Position(player->gameObject());
    EXPECT_LT(at.y, 0.0f);
    EXPECT_GT(at.y, STICK_AREA_TOP);
    EXPECT_TRUE(InView(at)) << at.x;
    EXPECT_TRUE(Supported(root, player->gameObject()));

    ASSERT_FALSE(stage->Enemies().empty());
    for (const auto& enemy : stage->Enemies()) {
        ASSERT_NE(enemy.Get(), nullptr);
        const GameObject& body = enemy.Get()->gameObject();
        EXPECT_TRUE(body.CompareTag("Enemy")) << body.name();
        EXPECT_FALSE(enemy.Get()->isDie) << body.name();
        const glm::vec2 feet = Position(body);
        EXPECT_TRUE(InView(feet)) << body.name();
        // Its middle shows above the thumb's area.
        EXPECT_GT(feet.y + 1.0f, STICK_AREA_TOP) << body.name();
        EXPECT_TRUE(Supported(root, body)) << body.name();
    }

    // Carvable ground the stage's rules find: "Ground" in the name and tag,
    // with a built terrain bound to its collider.
    int grounds = 0;
    for (const auto* sprite : root.GetComponentsInChildren<engine::DestructibleSprite>()) {
        const GameObject& ground = sprite->gameObject();
        EXPECT_TRUE(ground.CompareTag("Ground")) << ground.name();
        EXPECT_NE(ground.name().find("Ground"), std::string::npos) << ground.name();
        EXPECT_NE(sprite->terrain(), nullptr) << ground.name();
        const auto* collider = ground.GetComponent<engine::TerrainCollider2D>();
        ASSERT_NE(collider, nullptr) << ground.name();
        EXPECT_TRUE(collider->bound()) << ground.name();
        ++grounds;
    }
    EXPECT_GE(grounds, 1);

    // The rims where a drill leaving the ground stops sparking.
    int rims = 0;
    for (const auto* rim : root.GetComponentsInChildren<GroundOutline>()) {
        EXPECT_TRUE(rim->gameObject().CompareTag("GroundOutline")) << rim->gameObject().name();
        const auto* trigger = rim->gameObject().GetComponent<engine::Collider2D>();
        ASSERT_NE(trigger, nullptr) << rim->gameObject().name();
        EXPECT_TRUE(trigger->isTrigger) << rim->gameObject().name();
        ++rims;
    }
    EXPECT_GE(rims, 1);

    for (const auto& weapon : stage->Weapons()) {
        ASSERT_NE(weapon.Get(), nullptr);
        EXPECT_TRUE(weapon.Get()->loadWeapon) << weapon.Get()->loadWeapon.path;
        const glm::vec2 p = Position(weapon.Get()->gameObject());
        EXPECT_TRUE(InView(p)) << weapon.Get()->gameObject().name();
        EXPECT_GT(p.y, STICK_AREA_TOP) << weapon.Get()->gameObject().name();
    }
}

// A plain fist flies until it hits something, and a drill passes through
// ground: walls just outside every edge of the view stop both.
TEST_P(GroupStage, IsWalledInOnEverySide) {
    ASSERT_NE(Play(), nullptr);
    constexpr float OUTSIDE = 0.2f;
    constexpr float STEP = 0.3f;
    const float right = VIEW_HALF_WIDTH + OUTSIDE;
    const float top = VIEW_HALF_HEIGHT + OUTSIDE;
    std::vector<glm::vec2> rim;
    for (float x = -right; x <= right; x += STEP) {
        rim.emplace_back(x, top);
        rim.emplace_back(x, -top);
    }
    for (float y = -top; y <= top; y += STEP) {
        rim.emplace_back(right, y);
        rim.emplace_back(-right, y);
    }
    std::vector<glm::vec2> open;
    for (const glm::vec2 point : rim) {
        const auto colliders = Physics().OverlapPoint(point, PhysicsWorld::ALL_LAYERS,
                                                      PhysicsWorld::QueryTriggers::Ignore);
        const bool walled =
            std::any_of(colliders.begin(), colliders.end(), [](const engine::Collider2D* collider) {
                const GameObject& wall = collider->gameObject();
                return wall.CompareTag("StageWall") && wall.GetComponent<StageWall>() != nullptr;
            });
        if (!walled) open.push_back(point);
    }
    ASSERT_TRUE(open.empty()) << open.size()
                              << " points of the rim have no stage wall, the first at ("
                              << open.front().x << ", " << open.front().y << ")";
}

TEST_P(GroupStage, ItsArtCoversEveryViewOfItsOpening) {
    Stage* stage = Play();
    ASSERT_NE(stage, nullptr);
    const GameObject* bg = stage->gameObject().Find("Bg");
    ASSERT_NE(bg, nullptr);
    const auto* picture = bg->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    const glm::vec2 size = picture->DrawSize() * glm::vec2(bg->transform().lossyScale());
    const glm::vec2 artMin = Position(*bg) - picture->pivot * size;
    const glm::vec2 artMax = artMin + size;

    ASSERT_FALSE(m_views.empty());
    constexpr float EPS = 1e-3f;
    glm::vec2 widestMin(artMax);
    glm::vec2 widestMax(artMin);
    for (const View& view : m_views) {
        widestMin = glm::min(widestMin, view.centre - view.half);
        widestMax = glm::max(widestMax, view.centre + view.half);
    }
    EXPECT_GE(widestMin.x, artMin.x - EPS);
    EXPECT_GE(widestMin.y, artMin.y - EPS);
    EXPECT_LE(widestMax.x, artMax.x + EPS);
    EXPECT_LE(widestMax.y, artMax.y + EPS);
    // The ground reaches both sides of the widest view.
    const auto* ground =
        stage->gameObject().Find("Ground")->GetComponent<engine::DestructibleSprite>();
    ASSERT_NE(ground, nullptr);
    const float groundY = Position(ground->gameObject()).y + 0.05f;
    EXPECT_TRUE(ground->IsSolid({widestMin.x + EPS, groundY}));
    EXPECT_TRUE(ground->IsSolid({widestMax.x - EPS, groundY}));
}

TEST_P(GroupStage, StandsStillWhenLeftAlone) {
    Stage* stage = Play();
    ASSERT_NE(stage, nullptr);
    const GameObject& root = stage->gameObject();
    std::map<const engine::RigidBody2D*, glm::vec2> start;
    for (const auto* body : LiveBodies(root)) start[body] = body->position();
    ASSERT_FALSE(start.empty());

    Seconds(SETTLE_SECONDS);

    for (const auto& enemy : stage->Enemies()) {
        ASSERT_NE(enemy.Get(), nullptr);
        EXPECT_FALSE(enemy.Get()->isDie) << enemy.Get()->gameObject().name();
    }
    ASSERT_NE(stage->player.Get(), nullptr);
    EXPECT_FALSE(stage->player.Get()->IsDie());
    EXPECT_FALSE(stage->IsResult());
    for (const auto* body : LiveBodies(root)) {
        const std::string name = body->gameObject().name();
        ASSERT_TRUE(start.contains(body)) << name << " joined the simulation without a launch";
        // Placed where it rests: it neither dropped during the opening nor
        // moved after. The equipped character arrived in the opening.
        const glm::vec2 from = m_placed.contains(body) ? m_placed[body] : start[body];
        EXPECT_LT(glm::distance(body->position(), from), DRIFT) << name;
        EXPECT_TRUE(InView(body->position())) << name;
        // At rest by the stage's own measure, so a used-up stage can fail.
        EXPECT_LT(glm::length(body->velocity()), Stage::REST_SPEED) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Mode1Group1, GroupStage, ::testing::Range(1, GROUP_STAGE_COUNT + 1),
                         StageName);
// Switches, bombs, a motor hinge and a cut hinge; stage 9 is the liquid's.
INSTANTIATE_TEST_SUITE_P(Mode1Group2, GroupStage, ::testing::Values(6, 7, 8, 10), StageName);

}  // namespace
}  // namespace contenttest
