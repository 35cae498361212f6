// The fist's ends of flight, its grace time and its weapons, flown for real:
// each fist heads up (+y) from the origin of its lane at FIST_SPEED and meets
// what the test puts in its way.

#include <cmath>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "actors/Drill.h"
#include "actors/Person.h"
#include "actors/Punch.h"
#include "actors/Shield.h"
#include "actors/Weapon.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "stage/GameManager.h"
#include "stage/MissileMovement.h"

namespace actorstest {
namespace {

// At 6 units per second a target at 3.5 is reached in under 0.6 s, so the tests that wait one
// second see the impact and what follows it.
constexpr float FIST_SPEED = 6.0f;
// Pickups lie beyond the grace time's reach, targets beyond the pickups.
constexpr float PICKUP_Y = 2.0f;
// The 1.5 units after the pickup give a fist 0.25 s with its new weapon before the impact.
constexpr float TARGET_Y = 3.5f;
// The tests look for the attached model under the last part of its path: "Glove" for Test/Glove,
// "Drill" for the drill prefab.
constexpr const char* GLOVE = "Test/Glove";
constexpr const char* HAND = "Test/Hand";
constexpr const char* DRILL = "Prefab/Weapon/Drill";

using PunchTest = ActorTest;

// Looks at direct children only and skips those being destroyed, so a model removed in the current
// frame already counts as gone.
bool HasChild(const engine::GameObject& parent, const std::string& name) {
    for (const auto& child : parent.children()) {
        if (child->name() == name && !child->isDestroying()) return true;
    }
    return false;
}

// The fist's own model, hidden while a glove covers it. Find is used unchecked, so the fist must
// have a child named Model.
bool ModelShown(const engine::GameObject& fist) {
    return fist.Find("Model")->activeSelf();
}

// Lets a real impact end the flight, then calls two other endings by hand and expects them to
// change nothing.
TEST_F(PunchTest, OnlyTheFirstEndOfFlightCounts) {
    engine::GameObject& fist = Fist({0.0f, 0.0f}, FIST_SPEED);
    Target("Enemy", {0.0f, TARGET_Y});
    Seconds(1.0);
    Punch& punch = PunchOf(fist);
    ASSERT_TRUE(punch.IsCollision());
    // Comparing the whole list checks the kind of the effect and also that there was exactly one.
    EXPECT_EQ(ShownEffects(), std::vector{EffectType::PunchExplosion});
    // An ended flight turns the fist back with its collider off, so it can touch nothing more on
    // its way.
    EXPECT_TRUE(fist.GetComponent<MissileMovement>()->IsBack());
    EXPECT_FALSE(fist.GetComponent<engine::CircleCollider2D>()->enabled());

    // Had either call been accepted, a second punch blast or a shield blast would be added to the
    // list.
    punch.OnExplosionPunch(nullptr);
    punch.OnTriggerShield();
    Frames(1);
    EXPECT_EQ(ShownEffects(), std::vector{EffectType::PunchExplosion});
}

// The character and hostages do not stop a fist that has just left the
// hand; the same contact a little later does. Each case is a lane with a
// fast fist and a thin target, left again within 0.04 s of the first touch.
struct GraceCase {
    const char* tag;
    float contactSeconds;  // when the fist first touches the target
    bool stopped;
};

class PunchGraceTest : public ActorTest {
protected:
    // Flies one fist per case, each in its own lane, and checks which were stopped and that the
    // blasts match their number. Lanes are 3 units apart and targets 1 unit wide, so no fist meets
    // a neighbour's target.
    void Fly(bool launchHead, const std::vector<GraceCase>& cases) {
        // Set before the first fist is made, so the whole flight runs under one setting.
        GameManager::instance()->launchHead = launchHead;
        constexpr float FAST = 20.0f;
        constexpr float TARGET_HALF_HEIGHT = 0.05f;
        std::vector<engine::GameObject*> fists;
        float lane = 0.0f;
        for (const GraceCase& c : cases) {
            fists.push_back(&Fist({lane, 0.0f}, FAST));
            // Places the target so that the fist's leading edge meets its lower edge at the wanted
            // time. For 0.03 s at speed 20 the gap between the edges is 0.6; the radius and the
            // half height then turn that gap into a distance between centres.
            const float y = FAST * c.contactSeconds + FIST_RADIUS + TARGET_HALF_HEIGHT;
            Spawn({{"name", "Target"},
                   {"tag", c.tag},
                   {"transform", {{"position", {lane, y}}}},
                   {"components",
                    {{{"type", "RigidBody2D"}, {"gravityScale", 0}},
                     {{"type", "BoxCollider2D"}, {"size", {1.0f, 2 * TARGET_HALF_HEIGHT}}}}}});
            lane += 3.0f;
        }
        // The latest contact in either test is at 0.26 s, so each fist has met its target by now.
        Seconds(0.5);
        int stopped = 0;
        for (size_t i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(PunchOf(*fists[i]).IsCollision(), cases[i].stopped)
                << cases[i].tag << " touched at " << cases[i].contactSeconds << " s";
            stopped += cases[i].stopped ? 1 : 0;
        }
        const EffectType blast =
            launchHead ? EffectType::HeadExplosion : EffectType::PunchExplosion;
        // Expects one blast per stopped fist and nothing else. With two stopped fists the list
        // holds the same effect twice; with none it would be empty.
        EXPECT_EQ(ShownEffects(), std::vector<EffectType>(static_cast<size_t>(stopped), blast));
    }
};

// A touch at 0.03 s is over by about 0.07 s, well inside the 0.12 s, while one at 0.18 s clearly
// falls after it. Neither depends on the exact frame in which the grace time ends.
TEST_F(PunchGraceTest, TheFistPassesTheCharacterAndHostagesForItsFirst120Milliseconds) {
    Fly(false, {{"Player", 0.03f, false},
                {"Person", 0.03f, false},
                {"Player", 0.18f, true},
                {"Person", 0.18f, true}});
}

// 0.125 s is already too late for a fist to pass, so these cases fail if a head gets the fist's
// shorter time. The contact ends by about 0.165 s, still before 0.2 s.
TEST_F(PunchGraceTest, AHeadPassesThemFor200Milliseconds) {
    Fly(true, {{"Player", 0.125f, false}, {"Person", 0.125f, false}, {"Player", 0.26f, true}});
}

// A ring just past the wrist is taken while the fist is still inside the
// character: a weapon that makes the fist solid must wait for the grace
// time's end, or the fist strikes the character it leaves and its blast
// kills it.
TEST_F(PunchTest, AWeaponTakenInTheGraceTimeLeavesTheCharacterUntouched) {
    struct Case {
        const char* pickup;
        const char* model;
        WeaponType weaponType;
    };
    const Case cases[] = {{"Hand", HAND, WeaponType::Hand}, {"Glove", GLOVE, WeaponType::Glove}};
    std::vector<engine::GameObject*> fists, characters;
    float lane = 0.0f;
    for (const Case& c : cases) {
        fists.push_back(&Fist({lane, 0.0f}, FIST_SPEED));
        // The character stands exactly where the fist starts, so they overlap from the first step.
        characters.push_back(&Target("Player", {lane, 0.0f}));
        // In 0.12 s the fist flies 6 * 0.12 = 0.72 units, so a ring at 0.5 is met before the grace
        // time is over.
        Pickup(c.pickup, c.model, {lane, 0.5f});
        lane += 3.0f;
    }
    Frames(2);
    for (engine::GameObject* fist : fists) {
        ASSERT_NE(PunchOf(*fist).LoadWeapon(), nullptr) << "taken inside the character";
        // The weapon is already loaded but the collider is still a trigger: turning solid has been
        // put off, which is the point of this test.
        EXPECT_TRUE(fist->GetComponent<engine::CircleCollider2D>()->isTrigger);
    }
    // Three more units of flight, enough to leave the character and outlast the grace time.
    Seconds(0.5);
    for (size_t i = 0; i < fists.size(); ++i) {
        SCOPED_TRACE(cases[i].pickup);
        const Punch& punch = PunchOf(*fists[i]);
        EXPECT_EQ(punch.GetWeaponType(), cases[i].weaponType);
        EXPECT_FALSE(punch.IsCollision());
        EXPECT_FALSE(fists[i]->GetComponent<MissileMovement>()->IsBack());
        EXPECT_FALSE(fists[i]->GetComponent<engine::CircleCollider2D>()->isTrigger)
            << "solid once the grace time is over";
        // A solid fist inside the character would push it away from its lane's origin, so even a
        // small shift counts as a failure.
        EXPECT_LT(glm::distance(characters[i]->transform().position(),
                                glm::vec3(3.0f * static_cast<float>(i), 0.0f, 0.0f)),
                  1e-3f)
            << "the fist did not shove the character";
    }
    EXPECT_TRUE(ShownEffects().empty());
}

// A scale of 0 leaves the radius as it was. Any other value tried here becomes the radius itself
// and is not multiplied with the old one: 0.6 gives 0.6.
TEST_F(PunchTest, AGloveWidensTheFistOnlyWithAColliderScale) {
    struct Case {
        float colliderScale;
        float radius;
    };
    const Case cases[] = {{0.0f, FIST_RADIUS}, {0.6f, 0.6f}};
    std::vector<engine::GameObject*> fists;
    std::vector<engine::GameObject*> pickups;
    float lane = 0.0f;
    for (const Case& c : cases) {
        fists.push_back(&Fist({lane, 0.0f}, FIST_SPEED));
        pickups.push_back(&Pickup("Glove", GLOVE, {lane, PICKUP_Y}, c.colliderScale));
        lane += 3.0f;
    }
    // Takes the fist to about y = 3.6, past the pickup at 2. The lanes have no target, so the
    // glove is still on when it is checked.
    Seconds(0.6);
    for (size_t i = 0; i < fists.size(); ++i) {
        SCOPED_TRACE(cases[i].colliderScale);
        engine::GameObject& fist = *fists[i];
        const Punch& punch = PunchOf(fist);
        EXPECT_EQ(punch.GetWeaponType(), WeaponType::Glove);
        EXPECT_FLOAT_EQ(fist.GetComponent<engine::CircleCollider2D>()->radius, cases[i].radius);
        EXPECT_FALSE(fist.GetComponent<engine::CircleCollider2D>()->isTrigger);
        // Stops the test before the name is read through a null pointer.
        ASSERT_NE(punch.LoadWeapon(), nullptr);
        EXPECT_EQ(punch.LoadWeapon()->name(), "Glove");
        EXPECT_FALSE(ModelShown(fist));
        // A pickup that was taken disappears from the stage.
        EXPECT_FALSE(pickups[i]->activeSelf());
    }
}

// The glove's blast takes the place of the ordinary one, and the impact removes the glove model
// and shows the fist's own again.
TEST_F(PunchTest, AGloveImpactShowsTheGloveBlastAndThePlainFist) {
    engine::GameObject& fist = Fist({0.0f, 0.0f}, FIST_SPEED);
    Pickup("Glove", GLOVE, {0.0f, PICKUP_Y});
    Target("StageWall", {0.0f, TARGET_Y});
    Seconds(1.0);
    EXPECT_TRUE(PunchOf(fist).IsCollision());
    EXPECT_EQ(ShownEffects(), std::vector{EffectType::GloveExplosion});
    EXPECT_TRUE(ModelShown(fist));
    EXPECT_FALSE(HasChild(fist, "Glove"));
}

TEST_F(PunchTest, ASecondPickupReplacesTheModelAndNoneOrPunchOnlyRemoveIt) {
    // Each lane: glove, then drill (replaces it), then a pickup that gives nothing.
    const char* const emptyTypes[] = {"None", "Punch"};
    std::vector<engine::GameObject*> fists;
    std::vector<engine::GameObject*> empties;
    float lane = 0.0f;
    for (const char* emptyType : emptyTypes) {
        fists.push_back(&Fist({lane, 0.0f}, FIST_SPEED));
        Pickup("Glove", GLOVE, {lane, PICKUP_Y});
        Pickup("Drill", DRILL, {lane, PICKUP_Y + 1.0f});
        empties.push_back(&Pickup(emptyType, HAND, {lane, PICKUP_Y + 3.0f}));
        lane += 3.0f;
    }
    // 3.6 units of flight: beyond the drill at y = 3 and still short of the empty pickup at y = 5.
    Seconds((PICKUP_Y + 1.6) / FIST_SPEED);
    for (engine::GameObject* fist : fists) {
        const Punch& punch = PunchOf(*fist);
        EXPECT_EQ(punch.GetWeaponType(), WeaponType::Drill);
        // The glove has to go when the drill comes, or the fist would carry two models.
        EXPECT_FALSE(HasChild(*fist, "Glove"));
        ASSERT_NE(punch.LoadWeapon(), nullptr);
        EXPECT_EQ(punch.LoadWeapon()->name(), "Drill");
        EXPECT_NE(punch.AttachedDrill(), nullptr);
        // The glove alone leaves the collider solid, as the widening test shows, so taking the
        // drill must turn it back into a trigger.
        EXPECT_TRUE(fist->GetComponent<engine::CircleCollider2D>()->isTrigger);
    }
    // Two more units bring the fist to about y = 5.6, past the last pickup.
    Seconds(2.0 / FIST_SPEED);
    for (size_t i = 0; i < fists.size(); ++i) {
        SCOPED_TRACE(emptyTypes[i]);
        const Punch& punch = PunchOf(*fists[i]);
        // The empty pickup takes the model away but not the type: the fist still counts as a drill
        // with no drill attached.
        EXPECT_EQ(punch.GetWeaponType(), WeaponType::Drill);
        EXPECT_EQ(punch.LoadWeapon(), nullptr);
        EXPECT_EQ(punch.AttachedDrill(), nullptr);
        EXPECT_FALSE(HasChild(*fists[i], "Drill"));
        EXPECT_FALSE(HasChild(*fists[i], "Hand"));
        // The fist's own model does not come back here, unlike after an impact.
        EXPECT_FALSE(ModelShown(*fists[i]));
        // Unlike a weapon that is taken, this pickup stays visible in the stage. Its hand model
        // was not attached either, as checked above.
        EXPECT_TRUE(empties[i]->activeSelf());
        EXPECT_FALSE(punch.IsCollision());
    }
}

// Crosses both sources of a drill with both ends of flight, so that cleaning up after one source
// cannot hide a drill left over from the other.
TEST_F(PunchTest, ADrillIsGoneAfterAnImpactOrAShieldWhereverItCameFrom) {
    struct Case {
        const char* name;
        bool fromItem;  // the owned drill item, else a pickup in the stage
        bool shield;    // ends on a shield, else on an enemy
    };
    const Case cases[] = {{"item, enemy", true, false},
                          {"item, shield", true, true},
                          {"pickup, enemy", false, false},
                          {"pickup, shield", false, true}};
    std::vector<engine::GameObject*> fists;
    float lane = 0.0f;
    for (const Case& c : cases) {
        engine::GameObject& fist = Fist({lane, 0.0f}, FIST_SPEED);
        if (c.fromItem) {
            // An owned drill is on from the start of the flight, while the other lanes have to fly
            // through a pickup first.
            PunchOf(fist).SetDrillPunch();
        } else {
            Pickup("Drill", DRILL, {lane, PICKUP_Y});
        }
        engine::GameObject& target =
            Target(c.shield ? "Untagged" : "Enemy", {lane, TARGET_Y}, c.shield);
        // The shield is known by its component; the target's tag is Untagged.
        if (c.shield) target.AddComponent<Shield>();
        fists.push_back(&fist);
        lane += 3.0f;
    }
    Seconds(1.0);
    for (size_t i = 0; i < fists.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Punch& punch = PunchOf(*fists[i]);
        EXPECT_TRUE(punch.IsCollision());
        // IsDrillPunch tells where the drill came from, not whether one is attached: it stays true
        // for the item after the drill is gone, and is false for a drill picked up.
        EXPECT_EQ(punch.IsDrillPunch(), cases[i].fromItem);
        EXPECT_EQ(punch.AttachedDrill(), nullptr);
        EXPECT_EQ(punch.LoadWeapon(), nullptr);
        EXPECT_FALSE(HasChild(*fists[i], "Drill"));
        EXPECT_TRUE(ModelShown(*fists[i]));
    }
    // Two lanes end on an enemy and two on a shield, so each kind of blast must appear exactly
    // twice.
    EXPECT_EQ(CountShown(EffectType::PunchExplosion), 2);
    EXPECT_EQ(CountShown(EffectType::ShieldExplosion), 2);
}

// Two fists take the same weapon; one meets a hostage, the other a plain object, so the target
// alone decides between carrying and exploding.
TEST_F(PunchTest, AHandCarriesAHostageHomeAndExplodesOnAnythingElse) {
    engine::GameObject& carrier = Fist({0.0f, 0.0f}, FIST_SPEED);
    Pickup("Hand", HAND, {0.0f, PICKUP_Y});
    engine::GameObject& hostage = Target("Person", {0.0f, TARGET_Y});
    auto* person = hostage.AddComponent<Person>();
    engine::GameObject& puncher = Fist({3.0f, 0.0f}, FIST_SPEED);
    Pickup("Hand", HAND, {3.0f, PICKUP_Y});
    Target("Untagged", {3.0f, TARGET_Y});
    Seconds(1.0);

    EXPECT_EQ(PunchOf(carrier).GetWeaponType(), WeaponType::Hand);
    // Catching a hostage does not count as an end of flight, though the fist turns back all the
    // same.
    EXPECT_FALSE(PunchOf(carrier).IsCollision());
    EXPECT_TRUE(person->isCatchHand);
    // The catch is also registered with the GameManager, and the person's flag and the parent must
    // agree with it.
    EXPECT_EQ(GameManager::instance()->PersonHeld(), person);
    EXPECT_EQ(hostage.parent(), &carrier);
    EXPECT_LT(glm::distance(hostage.transform().localPosition(), Punch::CARRY_POSITION), 1e-3f)
        << "the hand holds the hostage where it caught it";
    // Half a turn can be reported as 180 or as -180, so the sign is dropped before comparing.
    EXPECT_NEAR(std::abs(hostage.transform().localAngleZ()), 180.0f, 1e-3f);
    // As a kinematic trigger the hostage moves with the hand and is not pushed about by what it
    // passes.
    EXPECT_TRUE(hostage.GetComponent<engine::BoxCollider2D>()->isTrigger);
    EXPECT_EQ(hostage.GetComponent<engine::RigidBody2D>()->bodyType, engine::BodyType2D::Kinematic);
    EXPECT_TRUE(carrier.GetComponent<MissileMovement>()->IsBack());

    EXPECT_TRUE(PunchOf(puncher).IsCollision());
    EXPECT_TRUE(puncher.GetComponent<MissileMovement>()->IsBack());
    // The single blast belongs to the second fist; the carrier must not add one.
    EXPECT_EQ(ShownEffects(), std::vector{EffectType::PunchExplosion});
}

TEST_F(PunchTest, ADrillSparksInBurstsThroughGroundAndStopsAtItsRim) {
    engine::GameObject& fist = Fist({0.0f, 0.0f}, FIST_SPEED);
    PunchOf(fist).SetDrillPunch();
    Drill* drill = PunchOf(fist).AttachedDrill();
    ASSERT_NE(drill, nullptr);
    EXPECT_FALSE(drill->IsEmitting()) << "sparks wait for ground";
    // A wide band of ground: the drill stays inside it for a long while.
    Spawn({{"name", "Ground"},
           {"tag", "Ground"},
           {"transform", {{"position", {0.0f, 3.0f}}}},
           {"components",
            {{{"type", "RigidBody2D"}, {"gravityScale", 0}},
             {{"type", "BoxCollider2D"}, {"size", {2.0f, 4.0f}}, {"isTrigger", true}}}}});
    // Fly until the drill has entered the ground.
    int frames = 0;
    while (!drill->IsEmitting() && frames++ < 60) Frames(1);
    ASSERT_TRUE(drill->IsEmitting());
    // Just past one burst. The fist moves less than one unit in that time, so the sparks end by
    // their own timer and not because the drill has left the band.
    Seconds(Drill::SPARK_SECONDS + 0.05);
    EXPECT_FALSE(drill->IsEmitting())
        << "one burst per entry, though the drill is still in the ground";
    // The end of a burst does not switch the drill itself off.
    EXPECT_FALSE(drill->IsOff());

    // Starts a new burst by hand, as the drill is still in the same ground and would not enter it
    // again.
    drill->OnEffect(true);
    ASSERT_TRUE(drill->IsEmitting());
    // Placed from the fist's present height, since the frame in which the loop above stopped is
    // not fixed. Half a unit ahead is close enough for the rim to be met within the next few
    // frames.
    Target("GroundOutline", {0.0f, fist.transform().position().y + 0.5f}, true);
    Frames(3);  // well within the burst's 0.1 s
    EXPECT_FALSE(drill->IsEmitting()) << "the rim stops the sparks at once";
    EXPECT_FALSE(PunchOf(fist).IsCollision()) << "ground and its rim do not end a drill's flight";
}

}  // namespace
}  // namespace actorstest
