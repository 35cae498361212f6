// What the game code expects of the shipped actor prefabs: each one loads
// and spawns cleanly, carries the tags, components and references the rules
// read, and wires its parts to the right objects of the figure it nests.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "actors/Drill.h"
#include "actors/Enemy.h"
#include "actors/Explosion.h"
#include "actors/Punch.h"
#include "actors/Shield.h"
#include "actors/TerrainExplosionStamp.h"
#include "actors/TerrainRepeatStamp.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/Effect.h"
#include "stage/Missile.h"
#include "stage/MissileMovement.h"
#include "stage/Player.h"

namespace {

using actorcontent::ActorTest;
using engine::GameObject;

GameObject* FindTagged(GameObject& root, const std::string& tag) {
    if (root.CompareTag(tag)) return &root;
    for (const auto& child : root.children()) {
        if (GameObject* found = FindTagged(*child, tag)) return found;
    }
    return nullptr;
}

bool IsBelow(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* at = object.parent(); at; at = at->parent()) {
        if (at == &ancestor) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Every shipped actor prefab loads, spawns and runs a second without a
// warning or an error in the log.

class EveryActorPrefab : public ActorTest, public ::testing::TestWithParam<const char*> {};

TEST_P(EveryActorPrefab, SpawnsAndRunsWithoutComplaint) {
    Ground();
    GameObject& spot = Spot("Spot", {0.0f, 0.0f});
    ASSERT_NE(Spawn(GetParam(), &spot), nullptr);
    Seconds(1.0f);
    for (const std::string& line : logged.Lines()) {
        EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryActorPrefab,
                         ::testing::Values("Prefab/Character/Player_01", "Prefab/Punch/Punch_01",
                                           "Prefab/Punch/Drill_01", "Prefab/Weapon/Punch_01",
                                           "Prefab/Weapon/Head_01", "Prefab/Weapon/Missile_01",
                                           "Prefab/Weapon/Drill", "Prefab/Weapon/Glove",
                                           "Prefab/Weapon/Hand", "Prefab/Enemy/Enemy_01",
                                           "Prefab/Enemy/Enemy_02", "Prefab/Enemy/Enemy_ShieldL",
                                           "Prefab/Enemy/Enemy_ShieldR", "Prefab/Enemy/Alien_01"),
                         actorcontent::ByPrefab{});

// ---------------------------------------------------------------------------
// The character.

class CharacterPrefab : public ActorTest, public ::testing::Test {};

TEST_F(CharacterPrefab, PlayerPointsAtTheFigureParts) {
    GameObject* character = Spawn("Prefab/Character/Player_01");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->tag(), "Player");
    auto* player = character->GetComponent<Player>();
    ASSERT_NE(player, nullptr);

    EXPECT_EQ(player->rotateArm.Get(), character->Find("Char/ArmPivot"));
    EXPECT_EQ(player->charObj.Get(), character->Find("Char"));
    EXPECT_EQ(player->body.Get(), character->Find("Char/Body"));
    EXPECT_EQ(player->rotateHead.Get(), character->Find("Char/Head/Face"));
    EXPECT_EQ(player->headObj.Get(), character->Find("Char/Head/Face"));
    ASSERT_NE(player->headMesh.Get(), nullptr);
    EXPECT_EQ(player->headMesh->sprite.path, "Image/Face/Player_Smile");
    EXPECT_TRUE(player->ch3D);
    EXPECT_TRUE(player->rotateZ);
    EXPECT_FALSE(player->rotateX);
    EXPECT_FALSE(player->rotateY);
    EXPECT_EQ(player->launchHead.path, "Prefab/Weapon/Head_01");
    EXPECT_NE(player->launchHead.asset, nullptr);

    // The fist holder is the one object tagged "TrPunch", shown on the arm
    // (launchPos) and carried by the wrist the projectile starts from.
    GameObject* holder = FindTagged(*character, "TrPunch");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(player->launchPos.Get(), holder);
    ASSERT_NE(player->leftWrist.Get(), nullptr);
    EXPECT_TRUE(IsBelow(*holder, *player->leftWrist));
    EXPECT_TRUE(IsBelow(*player->leftWrist, *player->rotateArm));
}

TEST_F(CharacterPrefab, HandTakesTheFistAndTheDrill) {
    GameObject* character = Spawn("Prefab/Character/Player_01");
    ASSERT_NE(character, nullptr);
    auto* player = character->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    GameObject* holder = FindTagged(*character, "TrPunch");
    ASSERT_NE(holder, nullptr);

    struct Held {
        void (Player::*put)();
        const char* picture;
    };
    for (const Held held : {Held{&Player::SetPunch, "Image/Punch/Punch_01"},
                            Held{&Player::SetDrill, "Image/Weapon/Drill"}}) {
        SCOPED_TRACE(held.picture);
        (player->*held.put)();
        GameObject* inHand = player->HeldPunch();
        ASSERT_NE(inHand, nullptr);
        EXPECT_EQ(inHand->parent(), holder);
        const auto* sprite = inHand->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sprite.path, held.picture);
        EXPECT_NE(sprite->sprite.asset, nullptr);
        // Held in the hand: drawn over the lower arm (40), under the head (50).
        EXPECT_GT(sprite->sortingOrder, 40);
        EXPECT_LT(sprite->sortingOrder, 50);
    }
}

TEST_F(CharacterPrefab, AnimatorRestsWithClearAndFail) {
    GameObject* character = Spawn("Prefab/Character/Player_01");
    ASSERT_NE(character, nullptr);
    auto* animator = character->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->enabled());
    std::vector<std::string> names;
    for (const engine::AnimatorState& state : animator->states) {
        names.push_back(state.name);
        EXPECT_NE(state.clip.asset, nullptr) << state.name;
    }
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("Clear", "Fail"));
}

// ---------------------------------------------------------------------------
// The enemies.

struct EnemyCase {
    const char* path;
    float maxHP;
    bool isAlien;
    ShieldDirection shield;
    const char* restState;  // what the animator plays when the enemy appears
};
void PrintTo(const EnemyCase& c, std::ostream* os) {
    *os << c.path;
}

const EnemyCase ENEMIES[] = {
    {"Prefab/Enemy/Enemy_01", 0.0f, false, ShieldDirection::None, "Idle"},
    {"Prefab/Enemy/Enemy_02", 30.0f, false, ShieldDirection::None, "Idle"},
    {"Prefab/Enemy/Enemy_ShieldL", 0.0f, false, ShieldDirection::Left, "ShieldL"},
    {"Prefab/Enemy/Enemy_ShieldR", 0.0f, false, ShieldDirection::Right, "ShieldR"},
    {"Prefab/Enemy/Alien_01", 0.0f, true, ShieldDirection::None, "Idle"},
};

class EnemyPrefab : public ActorTest, public ::testing::TestWithParam<EnemyCase> {};

TEST_P(EnemyPrefab, CarriesTheEnemyValues) {
    const EnemyCase& c = GetParam();
    GameObject* root = Spawn(c.path);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Enemy");
    auto* enemy = root->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->charObj.Get(), root->Find("Char"));
    EXPECT_EQ(enemy->tr_effectBlood.Get(), root->Find("Char/Body"));
    EXPECT_FLOAT_EQ(enemy->maxHP, c.maxHP);
    EXPECT_EQ(enemy->isAlien, c.isAlien);
    EXPECT_EQ(enemy->isShield, c.shield != ShieldDirection::None);
    EXPECT_EQ(enemy->shieldDirection, c.shield);
    // A settling figure touches the ground at well under 1 unit/s; a fist arrives at 14.
    EXPECT_GE(enemy->dieCheckVelocity, 1.0f);
    EXPECT_LE(enemy->dieCheckVelocity, 4.0f);
    ASSERT_NE(enemy->Face(), nullptr);
    EXPECT_EQ(enemy->Face()->gameObject().name(), "Face");
    // The sweat drop of the scare face shows only while the enemy is scared.
    ASSERT_NE(enemy->scareFacial.Get(), nullptr);
    EXPECT_FALSE(enemy->scareFacial->activeInHierarchy());
    enemy->SetFacial(FacialType::Scare);
    EXPECT_TRUE(enemy->scareFacial->activeInHierarchy());
    enemy->SetFacial(FacialType::Smile);
    EXPECT_FALSE(enemy->scareFacial->activeInHierarchy());

    // A trigger on the enemy's own body hears the liquid.
    bool hearsLiquid = false;
    for (auto* collider : root->GetComponentsInChildren<engine::Collider2D>()) {
        const bool onOwnBody = collider->gameObject().GetComponentInParent<engine::RigidBody2D>() ==
                               root->GetComponent<engine::RigidBody2D>();
        if (collider->isTrigger && onOwnBody && !collider->gameObject().GetComponent<Shield>()) {
            hearsLiquid = true;
        }
    }
    EXPECT_TRUE(hearsLiquid);

    auto* animator = root->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->defaultState, c.restState);
    std::vector<std::string> names;
    for (const engine::AnimatorState& state : animator->states) {
        names.push_back(state.name);
        ASSERT_NE(state.clip.asset, nullptr) << state.name;
        EXPECT_TRUE(state.clip->loop) << state.name;
    }
    EXPECT_THAT(names,
                ::testing::UnorderedElementsAre("Idle", "Scare", "Angry", "ShieldL", "ShieldR",
                                                "Dance1", "Dance2", "Dance3", "Dance4"));
}

// A shielded enemy shows only its own side's shield, and that shield's
// trigger stands between the body and a fist coming from that side.
TEST_P(EnemyPrefab, ShowsOnlyItsOwnShield) {
    const EnemyCase& c = GetParam();
    GameObject* root = Spawn(c.path);
    ASSERT_NE(root, nullptr);
    auto* enemy = root->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    Frames(1);
    if (c.shield == ShieldDirection::None) {
        EXPECT_TRUE(root->GetComponentsInChildren<Shield>(GameObject::Inactive::Include).empty());
        return;
    }
    struct Side {
        GameObject* model;
        GameObject* collider;
        float sign;  // -1 left of the body, +1 right
        bool shown;
    };
    const Side sides[] = {
        {enemy->shieldL.Get(), enemy->shieldL_Collider.Get(), -1.0f,
         c.shield == ShieldDirection::Left},
        {enemy->shieldR.Get(), enemy->shieldR_Collider.Get(), 1.0f,
         c.shield == ShieldDirection::Right},
    };
    for (const Side& side : sides) {
        ASSERT_NE(side.model, nullptr);
        ASSERT_NE(side.collider, nullptr);
        EXPECT_EQ(side.model->activeInHierarchy(), side.shown) << side.model->name();
        EXPECT_EQ(side.collider->activeInHierarchy(), side.shown) << side.collider->name();
        EXPECT_NE(side.collider->GetComponent<Shield>(), nullptr);
        const auto* box = side.collider->GetComponent<engine::Collider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        // Not tagged: the fist must take it for a shield, not for the enemy.
        EXPECT_NE(side.collider->tag(), "Enemy");
        EXPECT_GT(side.collider->transform().localPosition().x * side.sign, 0.5f);
        EXPECT_GT(side.model->transform().localPosition().x * side.sign, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EnemyPrefab, ::testing::ValuesIn(ENEMIES),
                         actorcontent::ByPrefab{});

// ---------------------------------------------------------------------------
// Projectiles: the launched fist and head are fists to the rules (tag
// "Punch", a Punch beside the flight), the missile is a missile.

struct ProjectileCase {
    const char* path;
    const char* tag;
    bool isFist;
};
void PrintTo(const ProjectileCase& c, std::ostream* os) {
    *os << c.path;
}

const ProjectileCase PROJECTILES[] = {
    {"Prefab/Weapon/Punch_01", "Punch", true},
    {"Prefab/Weapon/Head_01", "Punch", true},
    {"Prefab/Weapon/Missile_01", "Missile", false},
};

class ProjectilePrefab : public ActorTest, public ::testing::TestWithParam<ProjectileCase> {};

TEST_P(ProjectilePrefab, FliesAsTheRulesExpect) {
    const ProjectileCase& c = GetParam();
    GameObject* root = Spawn(c.path);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), c.tag);

    auto* body = root->GetComponent<engine::RigidBody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType, engine::BodyType2D::Kinematic);
    EXPECT_TRUE(body->simulated);
    EXPECT_TRUE(body->useFullKinematicContacts);  // walls and ground are static

    auto* circle = root->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_GE(circle->radius, 0.3f);
    EXPECT_LE(circle->radius, 0.7f);

    auto* flight = root->GetComponent<MissileMovement>();
    ASSERT_NE(flight, nullptr);
    EXPECT_GE(flight->speed, 10.0f);
    EXPECT_LE(flight->speed, 16.0f);
    EXPECT_GE(flight->backSpeed, 2.0f * flight->speed - 4.0f);
    ASSERT_NE(flight->launchObj.Get(), nullptr);
    EXPECT_TRUE(IsBelow(*flight->launchObj, *root));
    ASSERT_NE(flight->lineRenderer.Get(), nullptr);
    EXPECT_TRUE(flight->lineRenderer->useWorldSpace);
    // Thin at the launch point, wide at the projectile.
    EXPECT_LT(flight->lineRenderer->startWidth, flight->lineRenderer->endWidth);
    ASSERT_NE(flight->particleSystem.Get(), nullptr);
    EXPECT_TRUE(flight->particleSystem->emitting);
    // Nothing set on the asset changes the steering or the return speed.
    EXPECT_FALSE(flight->isLaunch);
    EXPECT_NE(flight->weaponType, WeaponType::Hand);

    // The visible model is drawn over the figures (whose faces are at 51, helmets 60).
    const auto* picture = flight->launchObj->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->sortingOrder, 60);

    auto* punch = root->GetComponent<Punch>();
    EXPECT_EQ(punch != nullptr, c.isFist);
    EXPECT_EQ(root->GetComponent<Missile>() != nullptr, !c.isFist);
    if (!punch) return;
    EXPECT_EQ(punch->punch.Get(), flight->launchObj.Get());
    auto* stamp = root->GetComponent<TerrainRepeatStamp>();
    ASSERT_NE(stamp, nullptr);
    EXPECT_FALSE(stamp->enabled());  // only a drill cuts along the path
    EXPECT_GE(stamp->radius, circle->radius * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ProjectilePrefab, ::testing::ValuesIn(PROJECTILES),
                         actorcontent::ByPrefab{});

class WeaponModelPrefab : public ActorTest, public ::testing::Test {};

// The flying head shows the face it is given on its own face renderer.
TEST_F(WeaponModelPrefab, HeadHasAFaceToShow) {
    GameObject* head = Spawn("Prefab/Weapon/Head_01");
    ASSERT_NE(head, nullptr);
    auto* flight = head->GetComponent<MissileMovement>();
    ASSERT_NE(flight, nullptr);
    ASSERT_NE(flight->meshRenderer.Get(), nullptr);
    EXPECT_EQ(flight->meshRenderer->sprite.path.rfind("Image/Face/Player_", 0), 0u);
    EXPECT_TRUE(IsBelow(flight->meshRenderer->gameObject(), *flight->launchObj));
}

// The drill's sparks sit under its effect root, quiet until the drill meets ground.
TEST_F(WeaponModelPrefab, DrillSparksWaitUnderTheEffect) {
    GameObject* drill = Spawn("Prefab/Weapon/Drill");
    ASSERT_NE(drill, nullptr);
    auto* behaviour = drill->GetComponent<Drill>();
    ASSERT_NE(behaviour, nullptr);
    ASSERT_NE(behaviour->effect.Get(), nullptr);
    EXPECT_FALSE(behaviour->effect->GetComponentsInChildren<engine::ParticleSystem>().empty());
    EXPECT_FALSE(behaviour->IsEmitting());
    behaviour->OnEffect(true);
    EXPECT_TRUE(behaviour->IsEmitting());
}

TEST_F(WeaponModelPrefab, GloveAndHandAreModelsOnly) {
    for (const char* path : {"Prefab/Weapon/Glove", "Prefab/Weapon/Hand"}) {
        SCOPED_TRACE(path);
        GameObject* model = Spawn(path);
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(model->GetComponentsInChildren<engine::SpriteRenderer>().empty());
        // The fist's own collider does the work; a model with one would join the fist's body.
        EXPECT_TRUE(model->GetComponentsInChildren<engine::Collider2D>().empty());
    }
}

// ---------------------------------------------------------------------------
// The impact effects leave an "Explosion" with its values; the fist's and
// the missile's impacts cut a crater, a bomb's blast leaves the ground whole.

struct ExplosionCase {
    const char* path;
    bool punchExplosion;
    bool crater;
};
void PrintTo(const ExplosionCase& c, std::ostream* os) {
    *os << c.path;
}

const ExplosionCase EXPLOSIONS[] = {
    {"Prefab/Effect/PunchExplosion", true, true},  {"Prefab/Effect/GloveExplosion", true, true},
    {"Prefab/Effect/HeadExplosion", true, true},   {"Prefab/Effect/MissileExplosion", false, true},
    {"Prefab/Effect/BombExplosion", false, false},
};

class ExplosionEffect : public ActorTest, public ::testing::TestWithParam<ExplosionCase> {};

TEST_P(ExplosionEffect, CarriesDamageForceAndItsCrater) {
    GameObject* root = Spawn(GetParam().path);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Explosion");
    EXPECT_NE(root->GetComponent<Effect>(), nullptr);
    const auto* area = root->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(area, nullptr);

    const auto* explosion = root->GetComponent<Explosion>();
    ASSERT_NE(explosion, nullptr);
    EXPECT_FLOAT_EQ(explosion->Damage(), 20.0f);
    EXPECT_FLOAT_EQ(explosion->AddForce(), 500.0f);
    EXPECT_FLOAT_EQ(explosion->AddForceStruct(), 500.0f);
    EXPECT_FLOAT_EQ(explosion->ExplosionRadius(), 10.0f);
    EXPECT_FLOAT_EQ(explosion->UpliftModifier(), 0.5f);
    EXPECT_EQ(explosion->PunchExplosion(), GetParam().punchExplosion);

    const auto* crater = root->GetComponentInChildren<TerrainExplosionStamp>();
    if (!GetParam().crater) {
        EXPECT_EQ(crater, nullptr) << "nothing would fire it";
        return;
    }
    ASSERT_NE(crater, nullptr);
    // Bigger than the fist that made it, inside the blast that damages.
    EXPECT_GT(crater->radius, 0.55f);
    EXPECT_LE(crater->radius, area->radius);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ExplosionEffect, ::testing::ValuesIn(EXPLOSIONS),
                         actorcontent::ByPrefab{});

}  // namespace
