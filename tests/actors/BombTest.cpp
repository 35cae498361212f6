// Bombs: the arming second, what sets an armed bomb off (projectiles,
// explosions, speeds strictly above 1), OnExplosion at any time, the blast
// left behind; and the fist that touches a bomb.

#include <string>
#include <vector>

#include "ActorFixture.h"
#include "actors/Bomb.h"
#include "actors/Punch.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"

namespace actorstest {
namespace {

constexpr const char* BLAST_TAG = "Explosion";
constexpr float BOMB_RADIUS = 0.4f;
constexpr float BALL_RADIUS = 0.2f;

class BombScene : public ActorTest {
protected:
    BombScene() {
        WriteAsset("Test/Blast", {{"name", "Blast"},
                                  {"tag", BLAST_TAG},
                                  {"components", {{{"type", "Explosion"}, {"damage", 20}}}}});
    }

    Bomb& MakeBomb(glm::vec2 position, const char* explosion = "Test/Blast") {
        engine::GameObject& stage = scene().FindObjectByName("Stage")
                                        ? *scene().FindObjectByName("Stage")
                                        : scene().CreateObject("Stage");
        engine::GameObject& bomb = Spawn({{"name", "Bomb"},
                                          {"tag", "Bomb"},
                                          {"transform", {{"position", {position.x, position.y}}}},
                                          {"components",
                                           {{{"type", "RigidBody2D"}, {"gravityScale", 0}},
                                            {{"type", "CircleCollider2D"}, {"radius", BOMB_RADIUS}},
                                            {{"type", "Bomb"}, {"explosion", explosion}}}}},
                                         &stage);
        return *bomb.GetComponent<Bomb>();
    }

    // A ball tagged `tag` rolling into the bomb at `speed`, touching it at the next step.
    void Roll(const Bomb& bomb, const std::string& tag, float speed) {
        const glm::vec2 at = glm::vec2(bomb.transform().position()) -
                             glm::vec2(BOMB_RADIUS + BALL_RADIUS + 0.01f, 0.0f);
        engine::GameObject& ball =
            Spawn({{"name", "Ball"},
                   {"tag", tag},
                   {"transform", {{"position", {at.x, at.y}}}},
                   {"components",
                    {{{"type", "RigidBody2D"}, {"gravityScale", 0}},
                     {{"type", "CircleCollider2D"}, {"radius", BALL_RADIUS}}}}});
        ball.GetComponent<engine::RigidBody2D>()->SetVelocity({speed, 0.0f});
    }

    std::vector<engine::GameObject*> Blasts() {
        std::vector<engine::GameObject*> blasts;
        for (engine::GameObject* o : scene().FindGameObjectsWithTag(BLAST_TAG)) {
            if (o->name() == "Blast") blasts.push_back(o);
        }
        return blasts;
    }
};

TEST_F(BombScene, WhatSetsABombOffBeforeAndAfterItsArmingSecond) {
    struct Case {
        const char* what;
        const char* tag;
        float speed;
        bool armed;
        bool explodes;
    };
    const Case cases[] = {
        {"a touch at exactly speed 1", "Untagged", 1.0f, true, false},
        {"a touch a little above 1", "Untagged", 1.05f, true, true},
        {"a slow projectile", "Missile", 0.2f, true, true},
        {"a slow explosion", "Explosion", 0.2f, true, true},
        {"a fast hit in the first second", "Untagged", 8.0f, false, false},
        {"an explosion in the first second", "Explosion", 0.2f, false, false},
    };
    std::vector<Bomb*> bombs;
    for (size_t i = 0; i < std::size(cases); ++i)
        bombs.push_back(&MakeBomb({0.0f, 3.0f * static_cast<float>(i)}));
    Seconds(0.2);
    for (size_t i = 0; i < bombs.size(); ++i) {
        if (!cases[i].armed) Roll(*bombs[i], cases[i].tag, cases[i].speed);
    }
    Seconds(1.0);
    std::vector<engine::Ref<Bomb>> refs(bombs.begin(), bombs.end());
    for (size_t i = 0; i < bombs.size(); ++i) {
        if (cases[i].armed) {
            ASSERT_TRUE(bombs[i]->IsInit()) << cases[i].what;
            Roll(*bombs[i], cases[i].tag, cases[i].speed);
        }
    }
    Seconds(0.5);
    int blasts = 0;
    for (size_t i = 0; i < refs.size(); ++i) {
        EXPECT_EQ(!refs[i], cases[i].explodes) << cases[i].what << ": the bomb is gone";
        blasts += cases[i].explodes ? 1 : 0;
    }
    EXPECT_EQ(static_cast<int>(Blasts().size()), blasts);
}

TEST_F(BombScene, OnExplosionWorksInTheArmingSecondAndOnlyOnce) {
    Bomb& bomb = MakeBomb({2.0f, -1.0f});
    const engine::Ref<Bomb> ref(&bomb);
    Steps(1);
    ASSERT_FALSE(bomb.IsInit());
    bomb.OnExplosion();
    EXPECT_TRUE(bomb.IsExplosion());
    bomb.OnExplosion();
    Steps(1);
    EXPECT_FALSE(ref);
    const std::vector<engine::GameObject*> blasts = Blasts();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_NEAR(blasts[0]->transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(blasts[0]->transform().position().y, -1.0f, 1e-4f);
    EXPECT_EQ(blasts[0]->parent(), scene().FindObjectByName("Stage"))
        << "the blast stays with the stage";
}

// The blast's burst of particles stays in the world where it was emitted, on
// waking: it has to wake where the bomb was, not where the stage stands.
TEST_F(BombScene, TheBlastsParticlesStartWhereTheBombWas) {
    constexpr int SPARKS = 6;
    WriteAsset("Test/SparkBlast",
               {{"name", "SparkBlast"},
                {"tag", BLAST_TAG},
                {"components", {{{"type", "Explosion"}, {"damage", 20}}}},
                {"children",
                 {{{"name", "Sparks"},
                   {"components",
                    {{{"type", "ParticleSystem"}, {"emitting", false}, {"startSpeed", 0}},
                     {{"type", "ParticleBurst"}, {"count", SPARKS}}}}}}}});
    engine::GameObject& stage = scene().CreateObject("Stage");
    stage.transform().SetPosition({1.0f, 2.0f, 0.0f});
    Bomb& bomb = MakeBomb({2.0f, -1.0f}, "Test/SparkBlast");
    const glm::vec2 where(bomb.transform().position());
    bomb.OnExplosion();
    const auto* sparks = scene().FindObjectByName("Sparks")->GetComponent<engine::ParticleSystem>();
    ASSERT_EQ(sparks->particleCount(), SPARKS);
    for (const auto& particle : sparks->particles()) {
        EXPECT_NEAR(particle.position.x, where.x, 1e-4f);
        EXPECT_NEAR(particle.position.y, where.y, 1e-4f);
    }
}

TEST_F(BombScene, AFistTouchingABombSetsItOffAndEndsItsFlight) {
    Bomb& bomb = MakeBomb({0.0f, 1.0f});
    const engine::Ref<Bomb> ref(&bomb);
    // Within the fist's grace time it is a trigger: the touch is a trigger contact.
    engine::GameObject& fist = Fist({0.0f, 0.0f}, 10.0f);
    Steps(3);
    ASSERT_FALSE(PunchOf(fist).IsInit());
    EXPECT_TRUE(PunchOf(fist).IsCollision());
    EXPECT_FALSE(ref) << "the bomb went off although it was not armed yet";
    EXPECT_EQ(Blasts().size(), 1u);
    EXPECT_EQ(CountShown(EffectType::PunchExplosion), 1);
}

// Once its grace time is over the fist is solid, and a fist's blast is a
// solid circle too: neither reaches the bomb as a trigger contact, so each
// sets it off only through the bomb's own collision rules, armed. In its
// arming second both just push it (at a stage position that opens without
// the zoom, that second lasts until about frame 50 of play).
TEST_F(BombScene, ASolidFistAndAFistsBlastSetOffOnlyAnArmedBomb) {
    WriteAsset("Test/FistBlast", {{"name", "FistBlast"},
                                  {"tag", BLAST_TAG},
                                  {"components",
                                   {{{"type", "Effect"}, {"m_colliderOffTime", 0.1}},
                                    {{"type", "CircleCollider2D"}, {"radius", 1.0}},
                                    {{"type", "Explosion"}, {"punchExplosion", true}}}}});
    struct Case {
        const char* what;
        bool byFist;  // else by a fist's blast beside it
        bool armed;
    };
    const Case cases[] = {{"a fist past its grace time", true, true},
                          {"a fist's blast beside it", false, true},
                          {"a fist past its grace time, in the arming second", true, false},
                          {"a fist's blast, in the arming second", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bomb& bomb = MakeBomb({0.0f, 0.0f});
        const engine::Ref<Bomb> ref(&bomb);
        // Armed, and asleep after lying still, as a stage's bombs are when the player acts.
        Seconds(c.armed ? 2.0 : 0.1);
        ASSERT_EQ(bomb.IsInit(), c.armed);
        const glm::vec2 at(bomb.transform().position());
        if (c.byFist) {
            Fist(at - glm::vec2(0.0f, 3.0f), 10.0f);
        } else {
            Spawn(
                {{"prefab", "Test/FistBlast"}, {"transform", {{"position", {at.x - 1.2f, at.y}}}}});
        }
        Seconds(0.5);
        EXPECT_EQ(!ref, c.armed) << "the bomb went off";
        EXPECT_EQ(Blasts().size(), c.armed ? 1u : 0u);
        if (ref) {
            EXPECT_GT(glm::distance(glm::vec2(bomb.transform().position()), at), 0.01f)
                << "the bomb was pushed";
        }
        for (engine::GameObject* o : scene().FindGameObjectsWithTag(BLAST_TAG)) scene().Destroy(*o);
        for (engine::GameObject* o : scene().FindGameObjectsWithTag("Punch")) scene().Destroy(*o);
        if (ref) scene().Destroy(ref->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace actorstest
