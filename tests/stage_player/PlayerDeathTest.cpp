/*
 * Checks what kills or knocks down the character and what follows. A death switches the root body
 * off, frees the ragdoll parts and takes a flying fist along; a knock takes the fist but leaves
 * the character alive. Knocks count only once the character has settled after its spawn, so tests
 * that need this first run 0.35 s or more. The last tests cover the animator and the faces.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PlayerFixture.h"
#include "actors/Water.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider2D.h"

namespace playertest {
namespace {

class PlayerDeathTest : public PlayerTest {
protected:
    PlayerDeathTest() : player(SpawnPlayer()) {}

    // A ball coming from the left at `speed`, 0.1 short of `target`'s side.
    engine::GameObject& Ball(const std::string& tag, float speed, const Player& target) {
        engine::GameObject& ball = scene().CreateObject("ball");
        ball.SetTag(tag);
        ball.transform().SetPosition(target.transform().position() + glm::vec3(-0.7f, 1.0f, 0.0f));
        auto* body = ball.AddComponent<engine::RigidBody2D>();
        body->gravityScale = 0.0f;
        body->SetVelocity({speed, 0.0f});
        ball.AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
        return ball;
    }

    // True only if the whole handover took place: the root body and all its colliders are off, and
    // both parts are simulated, dynamic and able to collide. A half-finished switch returns false.
    bool RagdollIsLoose() const {
        const engine::GameObject& root = player.gameObject();
        if (root.GetComponent<engine::RigidBody2D>()->simulated) return false;
        for (const engine::Collider2D* collider : root.GetComponents<engine::Collider2D>()) {
            if (collider->enabled()) return false;
        }
        for (const char* part : {"Char/Body", "Char/Head"}) {
            const engine::GameObject* object = root.Find(part);
            const auto* body = object->GetComponent<engine::RigidBody2D>();
            if (!body->simulated || body->bodyType != engine::BodyType2D::Dynamic) return false;
            if (!object->GetComponent<engine::Collider2D>()->enabled()) return false;
        }
        return true;
    }

    Player& player;
};

TEST_F(PlayerDeathTest, AsSpawnedTheRagdollWaitsFrozen) {
    for (const char* part : {"Char/Body", "Char/Head"}) {
        const engine::GameObject* object = player.gameObject().Find(part);
        EXPECT_FALSE(object->GetComponent<engine::RigidBody2D>()->simulated) << part;
        EXPECT_EQ(object->GetComponent<engine::RigidBody2D>()->bodyType,
                  engine::BodyType2D::Kinematic);
        EXPECT_FALSE(object->GetComponent<engine::Collider2D>()->enabled()) << part;
    }
    EXPECT_FALSE(player.IsInit());
    RunSeconds(0.35);
    EXPECT_TRUE(player.IsInit());
}

TEST_F(PlayerDeathTest, KnocksKillWhenFastOrDeadlyButNeverInTheFirstMoments) {
    // One knock: how long the character has stood, what hits it and how fast, and whether it dies.
    struct Case {
        const char* name;
        double waitFirst;  // seconds after the spawn before the ball comes
        const char* tag;
        float speed;
        bool dies;
    };
    // At speed 4 an untagged ball kills and at 0.5 it does not, while the Missile and Explosion
    // tags kill even at 0.5. The last row repeats the deadly first one without the wait, so only
    // the timing differs.
    const Case cases[] = {
        {"a fast untagged ball", 0.5, "Untagged", 4.0f, true},
        {"a slow touch", 0.5, "Untagged", 0.5f, false},
        {"a slow missile", 0.5, "Missile", 0.5f, true},
        {"a slow explosion", 0.5, "Explosion", 0.5f, true},
        {"a fast ball before the character is settled", 0.0, "Untagged", 4.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case far from the others.
        Player& fresh = SpawnPlayer({10.0f * static_cast<float>(&c - cases + 1), 0.0f});
        RunSeconds(c.waitFirst);
        Ball(c.tag, c.speed, fresh);
        // Enough for the slowest ball, which needs 0.2 s for its gap of 0.1. The fast one arrives
        // after about 0.025 s, in the last row long before the character has settled.
        RunSeconds(0.5);
        EXPECT_EQ(fresh.IsDie(), c.dies);
        if (c.dies) {
            const engine::GameObject& root = fresh.gameObject();
            EXPECT_FALSE(root.GetComponent<engine::RigidBody2D>()->simulated) << "own body off";
            EXPECT_TRUE(root.Find("Char/Body")->GetComponent<engine::RigidBody2D>()->simulated)
                << "ragdoll on";
        }
    }
}

TEST_F(PlayerDeathTest, LiquidKillsAndTakesTheFlyingFistAlong) {
    // Lets the character settle before the launch, so the fist is out when the liquid appears on
    // the body.
    RunSeconds(0.35);
    GameManager::instance()->Launcher(0.0f);
    ASSERT_NE(player.MissileMove(), nullptr);
    engine::GameObject& liquid = scene().CreateObject("drop");
    liquid.SetTag("Metaball_liquid");
    // Placed right on the character, so contact starts with the next physics step. A trigger
    // cannot push, so the death comes from the touch and not from a knock.
    liquid.transform().SetPosition({0.0f, 0.5f, 0.0f});
    auto* drop = liquid.AddComponent<engine::CircleCollider2D>();
    drop->radius = 0.2f;
    drop->isTrigger = true;
    RunSeconds(0.1);
    EXPECT_TRUE(player.IsDie());
    EXPECT_TRUE(RagdollIsLoose());
    EXPECT_EQ(player.MissileMove(), nullptr);
    EXPECT_EQ(ProjectileCount(), 0);
}

TEST_F(PlayerDeathTest, WaterDrownsTheCharacter) {
    engine::GameObject& water = scene().CreateObject("water");
    water.transform().SetPosition({0.0f, 0.5f, 0.0f});
    // Here the Water component does the killing; the object carries no tag, unlike the drop above.
    water.AddComponent<Water>();
    auto* pool = water.AddComponent<engine::BoxCollider2D>();
    pool->size = {4.0f, 1.0f};
    pool->isTrigger = true;
    RunSeconds(0.1);
    EXPECT_TRUE(player.IsDie()) << "even before the character is settled";
    EXPECT_TRUE(RagdollIsLoose());
}

TEST_F(PlayerDeathTest, AKnockedCharacterLosesItsFist) {
    player.gameObject().GetComponent<engine::RigidBody2D>()->SetVelocity({3.0f, 0.0f});
    Frames(2);
    EXPECT_FALSE(player.IsDrop()) << "not before the character is settled";
    // Stopped before the wait; otherwise the character could still be moving when it settles, and
    // would count as knocked before the launch.
    player.gameObject().GetComponent<engine::RigidBody2D>()->SetVelocity({0.0f, 0.0f});
    RunSeconds(0.35);

    GameManager::instance()->Launcher(0.0f);
    ASSERT_NE(player.MissileMove(), nullptr);
    Frames(3);
    // The same speed that was ignored above now counts, because the character has settled.
    player.gameObject().GetComponent<engine::RigidBody2D>()->SetVelocity({3.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(player.IsDrop());
    EXPECT_FALSE(player.IsDie()) << "a fall is not a death";
    EXPECT_EQ(player.MissileMove(), nullptr);
    EXPECT_EQ(ProjectileCount(), 0);
    EXPECT_TRUE(player.launchPos->activeSelf()) << "the held fist shows again";
}

TEST_F(PlayerDeathTest, TheAnimatorWaitsForTheResult) {
    const auto* animator = player.gameObject().GetComponent<engine::Animator>();
    EXPECT_FALSE(animator->enabled()) << "off while the character stands";
    // The result animation has to switch the animator on itself, as it is off until then.
    player.AniClear();
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(animator->currentState(), "Clear");
    player.AniFail();
    EXPECT_EQ(animator->currentState(), "Fail");
}

TEST_F(PlayerDeathTest, FacesComeFromTheSharedPicturesAndOthersChangeNothing) {
    ResourceManager* faces = ResourceManager::instance();
    // Each list holds a single picture, so the face shown is certain whichever entry is picked.
    faces->facial_Smile = {Picture("smile")};
    faces->facial_Angry = {Picture("angry")};
    faces->facial_Die = {Picture("die")};
    faces->facial_Launch = {Picture("launch")};
    // Scare has a picture and must still change nothing, so being ignored does not come from an
    // empty list.
    faces->facial_Scare = {Picture("scare")};
    const std::string base = player.FacialTexture().path;
    ASSERT_EQ(base, "Image/Face/Base");

    struct Case {
        FacialType face;
        std::optional<std::string> shown;  // none: the face before stays
    };
    // The order matters: each face that changes nothing follows one that sets a new picture.
    // Scare, for example, comes after Smile and must leave "smile" showing. None, at the end,
    // brings the base face back.
    const Case cases[] = {
        {FacialType::Smile, "smile"},   {FacialType::Scare, std::nullopt},
        {FacialType::Angry, "angry"},   {FacialType::CryPrincess, std::nullopt},
        {FacialType::Die, "die"},       {FacialType::SmilePrincess, std::nullopt},
        {FacialType::Launch, "launch"}, {FacialType::None, base},
    };
    std::string before = base;
    for (const Case& c : cases) {
        player.SetFacial(c.face);
        const std::string now = player.FacialTexture().path;
        // A row without a picture expects the face left by the row before it.
        EXPECT_EQ(now, c.shown.value_or(before)) << NameOf(c.face);
        before = now;
    }
}

}  // namespace
}  // namespace playertest
