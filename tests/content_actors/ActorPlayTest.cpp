// The shipped actors playing together on a floor, as a stage would use
// them: figures stand still until hit, the character launches without
// hurting itself, a straight punch kills what it meets unless a shield is
// turned toward it, and the fist comes home.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "ActorFixture.h"
#include "actors/Enemy.h"
#include "actors/Punch.h"
#include "platform/render/RenderAssets.h"
#include "presentation/ResourceManager.h"
#include "stage/GameManager.h"
#include "stage/MissileMovement.h"
#include "stage/Player.h"

namespace {

using actorcontent::ActorTest;
using engine::GameObject;

// Whether a figure has died, whichever behaviour it carries.
bool IsDead(const GameObject& figure) {
    if (const auto* player = figure.GetComponent<Player>()) return player->IsDie();
    if (const auto* enemy = figure.GetComponent<Enemy>()) return enemy->isDie;
    ADD_FAILURE() << figure.name() << " is neither a player nor an enemy";
    return true;
}

// ---------------------------------------------------------------------------
// Left alone on the floor, with its animations playing, a figure stays
// alive, upright and where it was put.

class StandingFigure : public ActorTest, public ::testing::TestWithParam<const char*> {};

TEST_P(StandingFigure, StaysAliveUprightAndInPlace) {
    Ground();
    GameObject& spot = Spot("Spot", {1.0f, 0.0f});
    GameObject* figure = Spawn(GetParam(), &spot);
    ASSERT_NE(figure, nullptr);
    Seconds(4.0f);
    EXPECT_FALSE(IsDead(*figure));
    EXPECT_NEAR(figure->transform().angleZ(), 0.0f, 3.0f);
    EXPECT_NEAR(figure->transform().position().x, 1.0f, 0.05f);
    EXPECT_NEAR(figure->transform().position().y, 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, StandingFigure, ::testing::ValuesIn(actorcontent::FIGURES),
                         actorcontent::ByPrefab{});

// ---------------------------------------------------------------------------
// The character on the floor with its fist in the hand.

class CharacterOnFloor : public ActorTest {
protected:
    static constexpr float PLAYER_X = -3.0f;

    Player* SpawnPlayer() {
        Ground();
        GameObject* character =
            Spawn("Prefab/Character/Player_01", &Spot("Stage", {PLAYER_X, 0.0f}));
        if (!character) return nullptr;
        auto* player = character->GetComponent<Player>();
        EXPECT_NE(player, nullptr);
        if (!player) return nullptr;
        GameManager::instance()->SetPlayer(player);
        // The start-up scene gives every character a trail; one is enough here.
        LineMaterial trail;
        trail.texture = {
            "Image/Effect/TrailRibbon",
            engine::AssetDatabase::Get().Load<engine::Texture>("Image/Effect/TrailRibbon").value()};
        ResourceManager::instance()->punchLineRendererM.push_back(trail);
        player->SetPunch();
        return player;
    }
    static const Punch* FlyingFist(const Player& player) {
        return player.MissileMove() ? player.MissileMove()->gameObject().GetComponent<Punch>()
                                    : nullptr;
    }
};

enum class LaunchMode { Arm, Head };

struct LaunchCase {
    float angle;  // degrees counter-clockwise from straight up
    LaunchMode mode;
};

class CharacterLaunch : public CharacterOnFloor, public ::testing::TestWithParam<LaunchCase> {};

// Whichever way it is aimed over the floor, the projectile leaves the
// character without a hit, and the character survives its own launch.
TEST_P(CharacterLaunch, ClearsTheCharacter) {
    GameManager::instance()->launchHead = GetParam().mode == LaunchMode::Head;
    Player* player = SpawnPlayer();
    ASSERT_NE(player, nullptr);
    Seconds(0.5f);
    ASSERT_TRUE(player->LaunchJoystick(GetParam().angle));
    const Punch* fist = FlyingFist(*player);
    ASSERT_NE(fist, nullptr);
    const glm::vec3 start = fist->transform().position();
    Seconds(0.25f);
    ASSERT_EQ(FlyingFist(*player), fist);
    EXPECT_FALSE(fist->IsCollision());
    EXPECT_GT(glm::distance(fist->transform().position(), start), 2.0f);
    Seconds(0.5f);
    EXPECT_FALSE(player->IsDie());
}

INSTANTIATE_TEST_SUITE_P(
    Directions, CharacterLaunch,
    ::testing::Values(LaunchCase{0.0f, LaunchMode::Arm}, LaunchCase{45.0f, LaunchMode::Arm},
                      LaunchCase{90.0f, LaunchMode::Arm}, LaunchCase{270.0f, LaunchMode::Arm},
                      LaunchCase{315.0f, LaunchMode::Arm}, LaunchCase{0.0f, LaunchMode::Head},
                      LaunchCase{270.0f, LaunchMode::Head}),
    [](const auto& info) {
        return std::string(info.param.mode == LaunchMode::Arm ? "Arm" : "Head") +
               std::to_string(static_cast<int>(info.param.angle));
    });

// ---------------------------------------------------------------------------
// A straight punch to the right at an enemy 4.5 units away.

struct PunchCase {
    const char* path;  // the enemy
    bool dies;
};
void PrintTo(const PunchCase& c, std::ostream* os) {
    *os << c.path;
}

class StraightPunch : public CharacterOnFloor, public ::testing::TestWithParam<PunchCase> {};

TEST_P(StraightPunch, KillsUnlessTheShieldFacesTheFist) {
    Player* player = SpawnPlayer();
    ASSERT_NE(player, nullptr);
    GameObject* target = Spawn(GetParam().path, &Spot("Target", {PLAYER_X + 4.5f, 0.0f}));
    ASSERT_NE(target, nullptr);
    auto* enemy = target->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    Seconds(1.2f);  // the enemy counts hits from 1 s on
    ASSERT_TRUE(enemy->init);

    ASSERT_TRUE(player->LaunchJoystick(270.0f));
    const Punch* fist = FlyingFist(*player);
    ASSERT_NE(fist, nullptr);
    for (int frame = 0; frame < 90 && !fist->IsCollision(); ++frame) Frames(1);
    EXPECT_TRUE(fist->IsCollision()) << "the fist met nothing";
    Seconds(0.5f);
    EXPECT_EQ(enemy->isDie, GetParam().dies);

    // Home again, the fist is gone and the character is whole.
    for (int frame = 0; frame < 240 && player->MissileMove(); ++frame) Frames(1);
    EXPECT_EQ(player->MissileMove(), nullptr);
    EXPECT_FALSE(player->IsDie());
}

INSTANTIATE_TEST_SUITE_P(Shipped, StraightPunch,
                         ::testing::Values(PunchCase{"Prefab/Enemy/Enemy_01", true},
                                           PunchCase{"Prefab/Enemy/Enemy_02", true},
                                           PunchCase{"Prefab/Enemy/Alien_01", true},
                                           PunchCase{"Prefab/Enemy/Enemy_ShieldL", false},
                                           PunchCase{"Prefab/Enemy/Enemy_ShieldR", true}),
                         actorcontent::ByPrefab{});

// ---------------------------------------------------------------------------
// A missile that meets nothing is taken away when its move clip ends.

class FreeMissile : public ActorTest, public ::testing::Test {};

TEST_F(FreeMissile, GoesAwayWhenItsMoveEnds) {
    GameObject* missile = Spawn("Prefab/Weapon/Missile_01", &Spot("Launch", {0.0f, 2.0f}));
    ASSERT_NE(missile, nullptr);
    const engine::Ref<GameObject> alive(missile);
    Seconds(2.0f);
    ASSERT_TRUE(alive);
    EXPECT_GT(missile->transform().position().y, 20.0f);
    Seconds(1.0f);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(logged.Contains("Missile MoveComplete !!! "));
}

}  // namespace
