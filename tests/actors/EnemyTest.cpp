// Enemies: what kills them and what does not, hit points and their bar,
// the ragdoll they turn into, motions and faces.

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "actors/Enemy.h"
#include "actors/Explosion.h"
#include "actors/Person.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/ResourceManager.h"
#include "stage/GameManager.h"
#include "stage/MissileMovement.h"
#include "stage/Player.h"
#include "ui/Item_Hp.h"
#include "ui/UIManager.h"

namespace actorstest {
namespace {

// Checks how an enemy lives and dies by throwing balls, placing blasts or calling its methods
// directly, then reading its flags, ragdoll parts, effects, bar, animator state and face. Impact
// tests first let 1.1 seconds pass, because collisions do not kill before init turns true; liquid
// and direct Die calls need no such wait. A death hands the body over from the animated root to
// the ragdoll parts, and the enemy object stays in the scene, so the tests go on reading it. Each
// test that expects a face other than the starting one calls Faces() first.
class EnemyScene : public ActorTest {
protected:
    // A ball tagged `tag` thrown at the enemy standing at `enemy`, touching it after `gap` units.
    engine::GameObject& Throw(const std::string& tag, glm::vec2 enemy, float speed,
                              float gap = 0.1f) {
        constexpr float ENEMY_HALF_WIDTH = 0.4f;
        constexpr float BALL_RADIUS = 0.2f;
        // The gap lies between the two surfaces, not the centres: for an enemy at x = 0 and a gap
        // of 0.1 the ball starts at −0.4 − 0.2 − 0.1 = −0.7.
        const glm::vec2 start{enemy.x - ENEMY_HALF_WIDTH - BALL_RADIUS - gap, enemy.y};
        engine::GameObject& ball =
            Spawn({{"name", "Ball"},
                   {"tag", tag},
                   {"transform", {{"position", {start.x, start.y}}}},
                   {"components",
                    {{{"type", "RigidBody2D"}, {"gravityScale", 0}},
                     {{"type", "CircleCollider2D"}, {"radius", BALL_RADIUS}}}}});
        ball.GetComponent<engine::RigidBody2D>()->SetVelocity({speed, 0.0f});
        return ball;
    }
    // A blast on the left of the enemy at `enemy`, overlapping it: they touch at the next step.
    engine::GameObject& Blast(glm::vec2 enemy, float damage) {
        // The circle reaches from enemy.x − 1.1 to enemy.x − 0.1, so it covers 0.3 of an enemy
        // whose left side is at −0.4. Being on the left, it should drive the ragdoll to the right.
        return Spawn({{"name", "Blast"},
                      {"tag", "Explosion"},
                      {"transform", {{"position", {enemy.x - 0.6f, enemy.y}}}},
                      {"components",
                       {{{"type", "RigidBody2D"}, {"bodyType", 1}},
                        {{"type", "CircleCollider2D"}, {"radius", 0.5}},
                        {{"type", "Explosion"},
                         {"damage", damage},
                         {"addForce", 500},
                         {"explosionRadius", 10},
                         {"upliftModifier", 0.5},
                         {"punchExplosion", false}}}}});
    }
    // This is a copy taken at the moment of the call. A test that throws again has to ask again,
    // since an earlier hit may have moved the enemy.
    static glm::vec2 At(const Enemy& enemy) { return glm::vec2(enemy.transform().position()); }
    static std::string FaceOf(const Enemy& enemy) { return enemy.Face()->sprite.path; }
    static std::string StateOf(const Enemy& enemy) {
        return enemy.gameObject().GetComponent<engine::Animator>()->currentState();
    }
};

TEST_F(EnemyScene, NothingKillsInTheFirstSecond) {
    Enemy& enemy = SpawnEnemy({0.0f, 0.0f});
    // At speed 20 the gap of 0.1 is crossed in 0.005 s, well inside the first second. The same
    // throw is repeated once init is true, so the different outcome comes from init and not from
    // the hit.
    Throw("Untagged", At(enemy), 20.0f);
    Seconds(0.5);
    EXPECT_FALSE(enemy.init);
    EXPECT_FALSE(enemy.isDie);
    Seconds(0.6);
    ASSERT_TRUE(enemy.init);
    Throw("Untagged", At(enemy), 20.0f);
    Seconds(0.3);
    EXPECT_TRUE(enemy.isDie);
}

TEST_F(EnemyScene, TheImpactRuleByTag) {
    struct Case {
        const char* what;
        const char* tag;
        float speed;
        bool carried;  // a hostage on the grabbing hand
        bool dies;
    };
    // The rows work in pairs: the fist at 8 and at 0.05 lies on either side of dieCheckVelocity,
    // while the missile and the kill object show a tag overruling speed in both directions. The
    // free hostage is just a ball with the tag, without a Person component.
    const Case cases[] = {
        {"a missile, however fast", "Missile", 8.0f, false, false},
        {"a fast fist", "Punch", 8.0f, false, true},
        {"a fist slower than dieCheckVelocity", "Punch", 0.05f, false, false},
        {"any other fast body", "Untagged", 8.0f, false, true},
        {"a kill object, however slow", "Kill", 0.05f, false, true},
        {"a free hostage", "Person", 8.0f, false, false},
        {"a hostage on the hand", "Person", 8.0f, true, false},
    };
    std::vector<Enemy*> enemies;
    float y = 0.0f;
    for (size_t i = 0; i < std::size(cases); ++i) {
        enemies.push_back(&SpawnEnemy({0.0f, y}));
        // Four units between the enemies keep each ball, thrown level and without gravity, at its
        // own target.
        y += 4.0f;
    }
    Seconds(1.1);
    for (size_t i = 0; i < enemies.size(); ++i) {
        // The small gap is for the slow rows: at speed 0.05 a gap of 0.02 takes 0.4 s, while the
        // default 0.1 would use up the whole 2 s wait.
        engine::GameObject& ball = Throw(cases[i].tag, At(*enemies[i]), cases[i].speed, 0.02f);
        // The component is added before the next step, so the flag is already set when the ball
        // touches the enemy.
        if (cases[i].carried) ball.AddComponent<Person>()->isCatchHand = true;
    }
    Seconds(2.0);
    for (size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_EQ(enemies[i]->isDie, cases[i].dies) << cases[i].what;
    }
}

TEST_F(EnemyScene, ACollisionDeathTurnsTheEnemyIntoABleedingRagdoll) {
    Faces();
    Enemy& enemy = SpawnEnemy({0.0f, 0.0f});
    const engine::GameObject& root = enemy.gameObject();
    ASSERT_EQ(enemy.Rigs().size(), 2u);
    // While the enemy lives its parts are out of the physics in three ways: not simulated,
    // kinematic, and with their colliders off. Death has to reverse all three, which the loop
    // further down checks.
    for (const auto& part : enemy.Rigs()) {
        EXPECT_EQ(part->gameObject().tag(), "Ragdoll");
        EXPECT_FALSE(part->simulated);
        EXPECT_EQ(part->bodyType, engine::BodyType2D::Kinematic);
        EXPECT_FALSE(part->gameObject().GetComponent<engine::Collider2D>()->enabled());
    }
    Seconds(1.1);
    Blast(At(enemy), 20.0f);
    Seconds(0.1);
    ASSERT_TRUE(enemy.isDie);
    // The root body and its colliders go out as the parts come in, so the ragdoll does not collide
    // with the body it came from.
    EXPECT_FALSE(root.GetComponent<engine::RigidBody2D>()->simulated);
    for (const engine::Collider2D* collider : root.GetComponents<engine::Collider2D>()) {
        EXPECT_FALSE(collider->enabled());
    }
    // A running animator would go on posing the parts that physics now moves.
    EXPECT_FALSE(root.GetComponent<engine::Animator>()->enabled());
    for (const auto& part : enemy.Rigs()) {
        EXPECT_TRUE(part->simulated);
        EXPECT_EQ(part->bodyType, engine::BodyType2D::Dynamic);
        EXPECT_TRUE(part->gameObject().GetComponent<engine::Collider2D>()->enabled());
        // The blast came from the left: the parts fly right.
        EXPECT_GT(part->velocity().x, 0.0f);
    }
    EXPECT_EQ(FaceOf(enemy), "Image/Test/Die");
    EXPECT_EQ(CountShown(EffectType::BloodExplosion), 1);
    EXPECT_EQ(CountShown(EffectType::BloodDrip), 1);
    // No water here: that effect marks a drowning and tells the two kinds of death apart.
    EXPECT_EQ(CountShown(EffectType::DieWater), 0);
}

TEST_F(EnemyScene, HitPointsTakeExplosionsUntilTheyRunOut) {
    UIManager& bars = Bars();
    Enemy& plain = SpawnEnemy({0.0f, 0.0f});
    Enemy& tough = SpawnEnemy({0.0f, 4.0f}, {{"maxHP", 30}});
    // Bars are handed out by SetHp, not by spawning, so both enemies get the call and only the one
    // with hit points ends up with a bar.
    plain.SetHp();
    tough.SetHp();
    EXPECT_EQ(plain.HpBar(), nullptr) << "no hit points, no bar";
    ASSERT_NE(tough.HpBar(), nullptr);
    EXPECT_FLOAT_EQ(tough.HpBar()->Hp(), 1.0f);
    Seconds(1.1);

    engine::GameObject& first = Blast(At(plain), 20.0f);
    engine::GameObject& second = Blast(At(tough), 20.0f);
    Seconds(0.1);
    EXPECT_TRUE(plain.isDie) << "an enemy without hit points dies from any explosion";
    EXPECT_FALSE(tough.isDie);
    // One blast of 20 leaves 30 − 20 = 10 points, and the bar shows the fraction 10 / 30.
    EXPECT_FLOAT_EQ(tough.Hp(), 10.0f);
    ASSERT_NE(tough.HpBar(), nullptr);
    EXPECT_FLOAT_EQ(tough.HpBar()->Hp(), 10.0f / 30.0f);
    EXPECT_EQ(tough.HpBar()->Target(), &tough.gameObject());

    // With the old blasts gone, the next loss of points can only come from the new one: its 20 is
    // more than the 10 left, so the enemy dies.
    scene().Destroy(first);
    scene().Destroy(second);
    Seconds(0.2);
    Blast(At(tough), 20.0f);
    Seconds(0.1);
    EXPECT_TRUE(tough.isDie);
    EXPECT_EQ(tough.HpBar(), nullptr);
    EXPECT_EQ(bars.ShownHpCount(), 0) << "the bar goes back to the pool";
}

TEST_F(EnemyScene, LiquidKillsOnceAndEvenInTheFirstSecond) {
    Enemy& enemy = SpawnEnemy({0.0f, 0.0f});
    // The drop is a trigger that overlaps the enemy from the start, so this death comes from a
    // trigger contact and not from an impact.
    Spawn({{"name", "Drop"},
           {"tag", "Metaball_liquid"},
           {"transform", {{"position", {0.0f, 0.5f}}}},
           {"components",
            {{{"type", "RigidBody2D"}, {"gravityScale", 0}},
             {{"type", "CircleCollider2D"}, {"radius", 0.2}, {"isTrigger", true}}}}});
    Seconds(0.2);
    ASSERT_TRUE(enemy.isDie);
    EXPECT_FALSE(enemy.init);
    EXPECT_EQ(CountShown(EffectType::DieWater), 1);
    EXPECT_EQ(CountShown(EffectType::BloodExplosion), 1);

    // Die on an enemy that is already dead must change nothing, so every effect count stays at 1.
    enemy.Die(glm::vec3(0.0f));  // the liquid's own call, a second time
    Frames(1);
    EXPECT_EQ(CountShown(EffectType::DieWater), 1);
    EXPECT_EQ(CountShown(EffectType::BloodExplosion), 1);
    EXPECT_EQ(CountShown(EffectType::BloodDrip), 1);
}

TEST_F(EnemyScene, TheLiquidDeathReturnsTheBarAndTheThrownDeathLeavesNoWater) {
    UIManager& bars = Bars();
    Enemy& drowned = SpawnEnemy({0.0f, 0.0f}, {{"maxHP", 30}});
    Enemy& thrown = SpawnEnemy({0.0f, 4.0f}, {{"maxHP", 30}});
    drowned.SetHp();
    thrown.SetHp();
    ASSERT_EQ(bars.ShownHpCount(), 2);
    // The form without a force is the drowning, with water and the bar returned; the form with a
    // force is the throw. Both are called straight after spawning, so neither depends on init.
    drowned.Die(glm::vec3(0.0f, 0.5f, 0.0f));
    thrown.Die(glm::vec3(0.0f, 4.5f, 0.0f), 500.0f);
    thrown.Die(glm::vec3(0.0f, 4.5f, 0.0f), 500.0f);
    Frames(1);
    for (const Enemy* enemy : {&drowned, &thrown}) {
        EXPECT_TRUE(enemy->isDie);
        for (const auto& part : enemy->Rigs()) EXPECT_TRUE(part->simulated);
    }
    EXPECT_EQ(CountShown(EffectType::DieWater), 1) << "water only for the drowned";
    EXPECT_EQ(CountShown(EffectType::BloodExplosion), 2) << "once each";
    EXPECT_EQ(drowned.HpBar(), nullptr);
    EXPECT_NE(thrown.HpBar(), nullptr) << "the thrown death keeps its bar";
    EXPECT_EQ(bars.ShownHpCount(), 1);
    // Until the enemy goes with its stage.
    scene().DestroyImmediate(thrown.gameObject());
    // The count goes from 2 to 1 with the drowning and to 0 here. DestroyImmediate lets it be read
    // without running another frame.
    EXPECT_EQ(bars.ShownHpCount(), 0);
}

TEST_F(EnemyScene, AShieldedEnemyKeepsItsShieldPose) {
    Enemy& enemy = SpawnEnemy({0.0f, 0.0f}, {{"isShield", true}, {"shieldDirection", "Left"}});
    EXPECT_TRUE(enemy.shieldL->activeSelf());
    EXPECT_TRUE(enemy.shieldL_Collider->activeSelf());
    EXPECT_FALSE(enemy.shieldR->activeSelf());
    EXPECT_FALSE(enemy.shieldR_Collider->activeSelf());
    // The wait goes past the moment when an enemy without a shield changes from Idle to Dance, so
    // the shield pose has to outlast that change as well as the SetMotion calls below.
    Seconds(1.1);
    EXPECT_TRUE(enemy.init);
    for (MotionType motion : {MotionType::Scare, MotionType::Dance, MotionType::Idle}) {
        enemy.SetMotion(motion);
        // A refused motion is not remembered either: the type reads None, even for Idle.
        EXPECT_EQ(enemy.GetMotionType(), MotionType::None) << NameOf(motion);
        EXPECT_EQ(StateOf(enemy), "ShieldL") << NameOf(motion);
        EXPECT_EQ(FaceOf(enemy), "Image/Test/Face") << NameOf(motion);
    }
}

TEST_F(EnemyScene, AnEnemyIdlesThenDancesAndShowsTheFaceOfEachMotion) {
    Faces();
    Enemy& enemy = SpawnEnemy({0.0f, 0.0f});
    EXPECT_EQ(enemy.GetMotionType(), MotionType::Idle);
    EXPECT_EQ(StateOf(enemy), "Idle");
    EXPECT_FALSE(enemy.shieldL->activeSelf());
    EXPECT_FALSE(enemy.scareFacial->activeSelf());
    Seconds(1.1);
    EXPECT_EQ(enemy.GetMotionType(), MotionType::Dance);
    // Any of the four dances is accepted, so the test does not depend on which one is picked.
    EXPECT_TRUE(std::regex_match(StateOf(enemy), std::regex("Dance[1-4]"))) << StateOf(enemy);

    enemy.SetMotion(MotionType::Scare);
    EXPECT_EQ(StateOf(enemy), "Scare");
    EXPECT_EQ(FaceOf(enemy), "Image/Test/Scare");
    EXPECT_TRUE(enemy.scareFacial->activeSelf());
    enemy.SetMotion(MotionType::Dance);
    EXPECT_EQ(FaceOf(enemy), "Image/Test/Smile");
    EXPECT_FALSE(enemy.scareFacial->activeSelf());
    // The face before this call is Smile, so None goes back to the starting face and not to the
    // previous one.
    enemy.SetFacial(FacialType::None);
    EXPECT_EQ(FaceOf(enemy), "Image/Test/Face") << "None brings back the face it started with";
    enemy.AniAngry();
    EXPECT_EQ(StateOf(enemy), "Angry");
    EXPECT_EQ(FaceOf(enemy), "Image/Test/Angry");
}

TEST_F(EnemyScene, AnAlienTakesTheAlienFacesAndKeepsItsFaceWhereItHasNone) {
    Faces();
    Enemy& alien = SpawnEnemy({0.0f, 0.0f}, {{"isAlien", true}});
    struct Case {
        FacialType facial;
        const char* face;
    };
    // In this order: aliens have no angry or launch face, so those keep the one before.
    const Case cases[] = {
        {FacialType::Smile, "Image/Test/SmileAlien"}, {FacialType::Angry, "Image/Test/SmileAlien"},
        {FacialType::Scare, "Image/Test/ScareAlien"}, {FacialType::Launch, "Image/Test/ScareAlien"},
        {FacialType::Die, "Image/Test/DieAlien"},     {FacialType::None, "Image/Test/Face"}};
    // All rows act on the same alien, so each result depends on the row before: Angry after Smile
    // still shows SmileAlien. None restores the ordinary starting face even for an alien.
    for (const Case& c : cases) {
        alien.SetFacial(c.facial);
        EXPECT_EQ(FaceOf(alien), c.face) << NameOf(c.facial);
    }
}

TEST_F(EnemyScene, ScaredEyesTurnTowardTheFlyingFist) {
    WriteAsset("Prefab/Weapon/Punch_01", FistDocument(0.0f));
    const glm::vec2 fistAt{3.0f, 4.0f};
    auto* player =
        Spawn({{"name", "Player"},
               {"components", {{{"type", "Player"}, {"leftWrist", "Wrist"}}}},
               {"children",
                {{{"name", "Wrist"}, {"transform", {{"position", {fistAt.x, fistAt.y}}}}}}}})
            .GetComponent<Player>();
    // The enemy is not given the player directly; the GameManager is the link between them that
    // this test sets up.
    GameManager::instance()->SetPlayer(player);
    Enemy& enemy = SpawnEnemy({0.0f, 0.0f});
    Seconds(1.1);
    ASSERT_TRUE(player->LaunchJoystick(0.0f));
    Frames(1);
    ASSERT_NE(player->MissileMove(), nullptr);

    // A fist is already out here, so the eyes staying at 0 shows that it is the missing Scare
    // motion that holds them still.
    enemy.SetScareFacialRotate();
    for (const auto& eye : enemy.scareFacialEyes)
        EXPECT_EQ(eye->transform().localAngleZ(), 0.0f) << "not scared yet";
    enemy.SetMotion(MotionType::Scare);
    enemy.SetScareFacialRotate();
    for (const auto& eye : enemy.scareFacialEyes) {
        const glm::vec3 from = eye->transform().position();
        // The angle is taken from each eye's own place, so the two may differ. Seen from the
        // origin, a fist at (3, 4) is at about 53.13°, and the eye would take −53.13°. The fist
        // must still be at the wrist, since the wrist's position stands in for it.
        const float toFist = glm::degrees(std::atan2(fistAt.y - from.y, fistAt.x - from.x));
        // Each eye takes the angle toward the fist with its sign turned.
        EXPECT_NEAR(eye->transform().localAngleZ(), -toFist, 1e-2f) << eye->name();
    }
}

}  // namespace
}  // namespace actorstest
