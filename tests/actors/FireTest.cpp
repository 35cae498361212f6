// A fire burns until liquid has taken all its strength, and goes out a
// tenth of a second after the contact that took the last of it; what
// comes after changes nothing.

#include "ActorFixture.h"
#include "actors/Fire.h"
#include "platform/render/ParticleSystem.h"

namespace actorstest {
namespace {

class FireTest : public ActorTest {
protected:
    Fire& Spawned() {
        engine::GameObject& fire =
            Spawn({{"name", "Fire"},
                   {"tag", "Fire"},
                   {"components",
                    {{{"type", "BoxCollider2D"}, {"size", {1.0, 0.6}}, {"isTrigger", true}},
                     {{"type", "Fire"},
                      {"fireOnEffect", "On"},
                      {"fireOffEffect", "Off"},
                      {"maxHp", 3},
                      {"decreaseHpValue", 1}}}},
                   {"children",
                    {{{"name", "On"},
                      {"active", false},
                      {"children",
                       {{{"name", "Flames"},
                         {"components", {{{"type", "ParticleSystem"}, {"emitting", true}}}}}}}},
                     {{"name", "Off"}}}}});
        return *fire.GetComponent<Fire>();
    }
    // A liquid ball dropped into the fire: a new contact at the next step.
    void Drop(const std::string& tag = "Metaball_liquid") {
        Spawn({{"name", "Drop"},
               {"tag", tag},
               {"transform", {{"position", {0.0f, 0.1f}}}},
               {"components",
                {{{"type", "RigidBody2D"}, {"gravityScale", 0}},
                 {{"type", "CircleCollider2D"}, {"radius", 0.1}}}}});
        Frames(1);
    }
    static bool Burning(const Fire& fire) {
        return fire.gameObject()
            .Find("On/Flames")
            ->GetComponent<engine::ParticleSystem>()
            ->emitting;
    }
    static bool OffShown(const Fire& fire) { return fire.gameObject().Find("Off")->activeSelf(); }
};

TEST_F(FireTest, ThreeContactsOfOneEachPutOutAStrengthOfThree) {
    Fire& fire = Spawned();
    Frames(1);
    EXPECT_FLOAT_EQ(fire.Hp(), 3.0f);
    EXPECT_TRUE(fire.gameObject().Find("On")->activeSelf()) << "the flames show at the start";
    EXPECT_FALSE(OffShown(fire));

    Drop("Untagged");
    EXPECT_FLOAT_EQ(fire.Hp(), 3.0f) << "only liquid douses";
    Drop();
    Drop();
    EXPECT_FLOAT_EQ(fire.Hp(), 1.0f);
    Drop();
    EXPECT_FLOAT_EQ(fire.Hp(), 0.0f);
    Frames(4);  // 4 / 60 s after the last contact
    EXPECT_FALSE(fire.IsFireOff());
    EXPECT_TRUE(Burning(fire));
    Frames(3);  // 7 / 60 s
    EXPECT_TRUE(fire.IsFireOff());
    EXPECT_FALSE(Burning(fire)) << "the flames stop coming";
    EXPECT_TRUE(OffShown(fire));

    Drop();
    Seconds(0.3);
    EXPECT_FLOAT_EQ(fire.Hp(), 0.0f);
    EXPECT_TRUE(fire.IsFireOff());
    EXPECT_TRUE(OffShown(fire));
}

}  // namespace
}  // namespace actorstest
