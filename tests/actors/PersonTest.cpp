// Hostages and the princess: what kills them and what does not (the hand
// keeps them safe), the ragdoll and blood of a death, the death told to the
// stage once, their faces and states, and a princess dropped by fire.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "actors/Fire.h"
#include "actors/Person.h"
#include "actors/Punch.h"
#include "actors/Weapon.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/ResourceManager.h"
#include "stage/GameManager.h"

namespace actorstest {
namespace {

// The five state names the face test expects. SpawnPerson gives each of them the same still clip,
// so a test can tell the states apart by name alone.
const char* const PERSON_STATES[] = {"Help", "Help2", "Idle", "Hug", "Clear"};

// Builds hostages and the things that hit them from JSON, and counts the deaths reported for each
// person, so a test can strike several persons in one scene and then ask about each one.
class PersonScene : public ActorTest {
public:  // the death cases' strikes reach in
    PersonScene() {
        // operator[] starts a missing entry at 0, so the first death makes the count 1 and a
        // second report for the same person would show as 2.
        deaths = Person::onDie.Connect([this](Person& person) { ++died[&person]; });
    }

    // The Person component gets its parts as paths below the root ("Char", "Char/Body",
    // "HelpText"), so the child names further down must match those strings. With princess set,
    // the object name and isPrincess change and the rest stays the same.
    Person& SpawnPerson(glm::vec2 position, bool princess = false) {
        json states = json::array();
        for (const char* state : PERSON_STATES)
            states.push_back({{"name", state}, {"clip", "Animation/Test/Still"}});
        // A body part of the ragdoll. Its body is not simulated and its collider is off, so it
        // takes no part in physics while the person lives; the ragdoll test checks that a death
        // turns the simulation on.
        const auto part = [](const std::string& name, glm::vec2 at) {
            return json{{"name", name},
                        {"transform", {{"position", {at.x, at.y}}}},
                        {"components",
                         {{{"type", "RigidBody2D"}, {"bodyType", 1}, {"simulated", false}},
                          {{"type", "BoxCollider2D"}, {"size", {0.4, 0.4}}, {"enabled", false}}}}};
        };
        json head = part("Head", {0.0f, 1.4f});
        // The face hangs under the head and starts with Image/Test/Face. A test that expects this
        // path is checking that the face was left alone or put back.
        head["children"] = {
            {{"name", "Face"},
             {"components", {{{"type", "SpriteRenderer"}, {"sprite", "Image/Test/Face"}}}}}};
        // Without gravity the person stays where it was spawned, so the tests need no floor.
        // HelpText starts inactive, yet the ragdoll test finds it shown before anything else
        // happens: the person itself turns it on.
        engine::GameObject& root =
            Spawn({{"name", princess ? "Princess" : "Hostage"},
                   {"tag", "Person"},
                   {"transform", {{"position", {position.x, position.y}}}},
                   {"components",
                    {{{"type", "RigidBody2D"}, {"gravityScale", 0}},
                     {{"type", "BoxCollider2D"}, {"size", {0.8, 1.2}}},
                     {{"type", "Animator"}, {"states", states}},
                     {{"type", "Person"},
                      {"charObj", "Char"},
                      {"tr_effectBlood", "Char/Body"},
                      {"helpText", "HelpText"},
                      {"isPrincess", princess}}}},
                   {"children",
                    {{{"name", "Char"}, {"children", {part("Body", {0.0f, 0.6f}), head}}},
                     {{"name", "HelpText"},
                      {"active", false},
                      {"components", {{{"type", "LocalizeUIText"}, {"keyword", "HELP"}}}}}}}});
        return *root.GetComponent<Person>();
    }

    // A circle tagged `tag` at `at` moving right at `speed`; a trigger on request.
    engine::GameObject& Ball(const std::string& tag, glm::vec2 at, float speed,
                             bool trigger = false) {
        // Gravity is off here too, so the ball keeps to the height it was given and reaches the
        // hostage along a straight line.
        engine::GameObject& ball =
            Spawn({{"name", "Ball"},
                   {"tag", tag},
                   {"transform", {{"position", {at.x, at.y}}}},
                   {"components",
                    {{{"type", "RigidBody2D"}, {"gravityScale", 0}},
                     {{"type", "CircleCollider2D"}, {"radius", 0.2}, {"isTrigger", trigger}}}}});
        ball.GetComponent<engine::RigidBody2D>()->SetVelocity({speed, 0.0f});
        return ball;
    }
    // A ball thrown at the hostage standing at `at` from its left, touching it at once.
    engine::GameObject& Throw(const std::string& tag, glm::vec2 at, float speed) {
        // The hostage's box is 0.8 wide and the ball's radius is 0.2, so they touch at a distance
        // of 0.4 + 0.2 = 0.6. Starting at 0.62 leaves a gap of 0.02, and the contact is then a
        // real collision at the given speed and not an overlap from the start.
        return Ball(tag, {at.x - 0.62f, at.y}, speed);
    }
    // A burning fire overlapping the hostage at `at`; out already on request.
    // A pool of water around `at`.
    void Pool(glm::vec2 at) {
        // The 2 by 1 trigger is centred on the hostage, whose box is 0.8 wide, so they overlap
        // from the first step and nothing has to move.
        Spawn({{"name", "Water"},
               {"transform", {{"position", {at.x, at.y}}}},
               {"components",
                {{{"type", "Water"}},
                 {{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {2, 1}}}}}});
    }
    // isFireOff is set before the caller gets the fire back and can run a frame, so a fire asked
    // to be out does not burn in the test's first step.
    Fire& Flame(glm::vec2 at, bool out = false) {
        engine::GameObject& fire =
            Spawn({{"name", "Fire"},
                   {"tag", "Fire"},
                   {"transform", {{"position", {at.x, at.y}}}},
                   {"components",
                    {{{"type", "BoxCollider2D"}, {"size", {1.0, 0.6}}, {"isTrigger", true}},
                     {{"type", "Fire"}, {"maxHp", 3}, {"decreaseHpValue", 1}}}}});
        auto* flame = fire.GetComponent<Fire>();
        flame->isFireOff = out;
        return *flame;
    }
    using ActorScene::Pickup;
    // Reads the Animator's own state and not a field of Person, so it shows what would really be
    // played.
    static std::string StateOf(const Person& person) {
        return person.gameObject().GetComponent<engine::Animator>()->currentState();
    }
    static std::string FaceOf(const Person& person) { return person.Face()->sprite.path; }
    // activeSelf is the child's own switch; it does not depend on whether the parents are active.
    static bool HelpShown(const Person& person) {
        return person.gameObject().Find("HelpText")->activeSelf();
    }

    // Keyed by address, so a person must stay allocated while its count is in use. Reading a
    // person who never died adds an entry of 0.
    std::map<const Person*, int> died;
    // Holds the subscription made in the constructor. It is declared after died and so destroyed
    // before it, which matters because the handler writes to that map.
    engine::Signal<Person&>::Connection deaths;
};

struct DeathCase {
    const char* what;
    bool held;   // on the grabbing hand
    bool early;  // within the first second
    // A plain function pointer, so a strike must be a lambda without captures; the scene and the
    // position come in as arguments.
    void (*strike)(PersonScene&, glm::vec2 at);
    bool dies;
};

// One scene holds all the cases, stacked 4 units apart so that a strike meets its own hostage and
// no other: case 3, for example, stands at y = 12.
TEST_F(PersonScene, WhatKillsAHostageAndWhatTheHandKeepsItSafeFrom) {
    const auto fast = [](PersonScene& s, glm::vec2 at) { s.Throw("Untagged", at, 8.0f); };
    const auto slow = [](PersonScene& s, glm::vec2 at) { s.Throw("Untagged", at, 0.05f); };
    // The same speed as the fast body, so the tag alone makes the difference.
    const auto missile = [](PersonScene& s, glm::vec2 at) { s.Throw("Missile", at, 8.0f); };
    const auto fist = [](PersonScene& s, glm::vec2 at) { s.Throw("Punch", at, 8.0f); };
    // This fist carries a Hand weapon, which sets it apart from the plain one above. The weapon is
    // handed over directly: its pickup lies 3 units to the left, while the ball starts 0.62 to the
    // left and moves away to the right.
    const auto hand = [](PersonScene& s, glm::vec2 at) {
        engine::GameObject& ball = s.Throw("Punch", at, 8.0f);
        engine::GameObject& pickup = s.Pickup("Hand", "", {at.x - 3.0f, at.y});
        ball.AddComponent<Punch>()->SetWeapon(pickup.GetComponent<Weapon>());
    };
    // As slow as the harmless body, so a death here has to come from the tag and not from the
    // impact. The kill object below works the same way.
    const auto blast = [](PersonScene& s, glm::vec2 at) { s.Throw("Explosion", at, 0.05f); };
    const auto kill = [](PersonScene& s, glm::vec2 at) { s.Throw("Kill", at, 0.05f); };
    const auto liquid = [](PersonScene& s, glm::vec2 at) {
        // At 0.5 above the centre the ball lies within the hostage's half height of 0.6, so the
        // trigger overlaps at once and needs no speed.
        s.Ball("Metaball_liquid", at + glm::vec2(0.0f, 0.5f), 0.0f, true);
    };
    const auto fire = [](PersonScene& s, glm::vec2 at) { s.Flame(at); };
    const auto water = [](PersonScene& s, glm::vec2 at) { s.Pool(at); };
    const auto fireOut = [](PersonScene& s, glm::vec2 at) { s.Flame(at, true); };
    // Rows differ from a neighbour or an earlier row in one thing: the speed, the tag, the time or
    // the hand. The last three repeat strikes that kill above, with held set, so a survivor there
    // owes its life to the hand.
    const DeathCase cases[] = {
        {"a fast body", false, false, fast, true},
        {"a fast body in the first second", false, true, fast, false},
        {"a body slower than dieCheckVelocity", false, false, slow, false},
        {"a missile, however fast", false, false, missile, false},
        {"a fast fist", false, false, fist, true},
        {"the grabbing hand, however fast", false, false, hand, false},
        {"an explosion, however weak", false, false, blast, true},
        {"a kill object, however slow", false, false, kill, true},
        {"liquid", false, false, liquid, true},
        {"water", false, false, water, true},
        {"fire", false, false, fire, true},
        {"fire that is out", false, false, fireOut, false},
        {"a fast body on the hand", true, false, fast, false},
        {"liquid on the hand", true, false, liquid, false},
        {"fire on the hand", true, false, fire, false},
    };
    std::vector<Person*> persons;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Person& person = SpawnPerson({0.0f, 4.0f * static_cast<float>(i)});
        // The flag alone is set, with no parent and no change to the body or collider, so these
        // cases test what isCatchHand does by itself.
        person.isCatchHand = cases[i].held;
        persons.push_back(&person);
    }
    // Strikes the hostages of one round. The position is read at the moment of the strike, so the
    // second round aims at where each hostage is by then.
    const auto strike = [&](bool early) {
        for (size_t i = 0; i < persons.size(); ++i) {
            if (cases[i].early == early)
                cases[i].strike(*this, glm::vec2(persons[i]->transform().position()));
        }
    };
    strike(true);
    // Carries the remaining hostages past their first second, in which a fast body does not kill.
    Seconds(1.1);
    strike(false);
    // The slowest throws need 0.02 / 0.05 = 0.4 s to close their gap, so one second lets each
    // strike land before the results are read.
    Seconds(1.0);
    for (size_t i = 0; i < persons.size(); ++i) {
        EXPECT_EQ(persons[i]->isDie, cases[i].dies) << cases[i].what;
        // Checked next to isDie because the flag cannot show how often the death was told.
        EXPECT_EQ(died[persons[i]], cases[i].dies ? 1 : 0) << cases[i].what;
    }
}

TEST_F(PersonScene, ACollisionDeathIsABleedingRagdollWithTheOrdinaryDeadFace) {
    Faces();
    Person& person = SpawnPerson({0.0f, 0.0f});
    ASSERT_TRUE(HelpShown(person));
    // A fast body does not kill within the first second, so the throw has to wait.
    Seconds(1.1);
    Throw("Untagged", glm::vec2(person.transform().position()), 8.0f);
    Seconds(0.2);
    ASSERT_TRUE(person.isDie);
    const engine::GameObject& root = person.gameObject();
    // The root leaves physics and animation, and the parts below take over as dynamic bodies. Both
    // halves are checked, since a root still simulated would collide along with its own ragdoll.
    EXPECT_FALSE(root.GetComponent<engine::RigidBody2D>()->simulated);
    EXPECT_FALSE(root.GetComponent<engine::Collider2D>()->enabled());
    EXPECT_FALSE(root.GetComponent<engine::Animator>()->enabled());
    for (const char* partName : {"Char/Body", "Char/Head"}) {
        const auto* part = root.Find(partName)->GetComponent<engine::RigidBody2D>();
        EXPECT_TRUE(part->simulated) << partName;
        EXPECT_EQ(part->bodyType, engine::BodyType2D::Dynamic) << partName;
    }
    EXPECT_EQ(FaceOf(person), "Image/Test/Die");
    EXPECT_FALSE(HelpShown(person));
    EXPECT_EQ(CountShown(EffectType::BloodExplosion), 1);
    EXPECT_EQ(CountShown(EffectType::BloodDrip), 1);
    // The splash belongs to the liquid death, which the next test covers.
    EXPECT_EQ(CountShown(EffectType::DieWater), 0);
    const auto messages = log.Messages();
    // The log line ends with the striker's tag, and a count of 1 also rules out a second report of
    // the same death.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Person Die : Untagged"), 1);

    // Both ways to call Die are tried on a person already dead, one of them with a strong push.
    // Neither may signal or bleed again.
    person.Die(glm::vec3(0.0f));
    person.Die(glm::vec3(0.0f), 100.0f);
    Frames(1);
    EXPECT_EQ(died[&person], 1) << "dead is final: the stage hears it once";
    EXPECT_EQ(CountShown(EffectType::BloodExplosion), 1);
}

// Die is called right after the spawn and still kills, so the wait of the first second belongs to
// the collision and not to Die.
TEST_F(PersonScene, TheTwoOtherDeathsDifferInWaterAndThrow) {
    Person& drowned = SpawnPerson({0.0f, 0.0f});
    Person& thrown = SpawnPerson({0.0f, 4.0f});
    drowned.Die(glm::vec3(0.0f));
    // The point lies one unit to the left of the person and 0.6 above its origin. Passing the
    // second argument is what sets this death apart from the splashing one.
    thrown.Die(glm::vec3(thrown.transform().position()) + glm::vec3(-1.0f, 0.6f, 0.0f), 500.0f);
    Frames(2);
    EXPECT_TRUE(drowned.isDie);
    EXPECT_TRUE(thrown.isDie);
    EXPECT_EQ(CountShown(EffectType::DieWater), 1) << "only the liquid death splashes";
    EXPECT_EQ(CountShown(EffectType::BloodExplosion), 2);
    EXPECT_EQ(died[&drowned] + died[&thrown], 2);
}

struct FaceCase {
    const char* what;
    bool princess;
    // Runs on a person that has had its first frame. It is called unchecked, so a case without an
    // action passes an empty lambda and not null.
    void (*act)(Person&);
    const char* state;
    const char* face;
    bool helpShown;
};

TEST_F(PersonScene, StatesAndFacesOfTheHostageAndThePrincess) {
    ResourceManager& faces = Faces();
    // With a single entry in the list there is only one face to pick, so the expected path is
    // fixed. The texture is a 1 by 1 dummy, as the tests compare paths.
    const auto face = [](const std::string& name) {
        return ResourceManager::Faces{{"Image/Test/" + name, engine::Texture::Create(1, 1, {})}};
    };
    faces.facial_CryPrincess = face("CryPrincess");
    faces.facial_SmilePrincess = face("SmilePrincess");
    // AniCatch and AniClear hide the help text while AniCatchEnd leaves it shown. The princess
    // differs from a hostage in her state names and her face lists: Help2 for Help, Hug for Clear.
    const FaceCase cases[] = {
        {"a hostage calls for help", false, [](Person&) {}, "Help", "Image/Test/Face", true},
        {"the princess cries for help", true, [](Person&) {}, "Help2", "Image/Test/CryPrincess",
         true},
        {"a grabbed hostage", false, [](Person& p) { p.AniCatch(); }, "Help", "Image/Test/Face",
         false},
        {"set down at home", false, [](Person& p) { p.AniCatchEnd(); }, "Idle", "Image/Test/Face",
         true},
        {"a hostage at the clear", false, [](Person& p) { p.AniClear(); }, "Clear",
         "Image/Test/Smile", false},
        {"the princess at the clear", true, [](Person& p) { p.AniClear(); }, "Hug",
         "Image/Test/SmilePrincess", false},
        {"the base face again", true,
         [](Person& p) {
             p.AniClear();
             // None brings back the sprite she was spawned with, not the crying face she had
             // before the clear, and leaves the Hug state as it is.
             p.SetFacial(FacialType::None);
         },
         "Hug", "Image/Test/Face", false},
        {"scared keeps the face", true, [](Person& p) { p.SetFacial(FacialType::Scare); }, "Help2",
         "Image/Test/CryPrincess", true},
        {"angry from the ordinary list", false, [](Person& p) { p.SetFacial(FacialType::Angry); },
         "Help", "Image/Test/Angry", true},
    };
    float y = 0.0f;
    for (const FaceCase& c : cases) {
        Person& person = SpawnPerson({0.0f, y}, c.princess);
        y += 4.0f;
        // The first frame lets the person take up its starting state and face, so the action
        // changes a settled person.
        Frames(1);
        // No frame runs between the action and the checks: state, face and help text must change
        // within the call itself.
        c.act(person);
        EXPECT_EQ(StateOf(person), c.state) << c.what;
        EXPECT_EQ(FaceOf(person), c.face) << c.what;
        EXPECT_EQ(HelpShown(person), c.helpShown) << c.what;
    }
}

TEST_F(PersonScene, APrincessCarriedThroughFireIsDroppedAndDies) {
    engine::GameObject& hand = scene().CreateObject("Hand");
    Person& princess = SpawnPerson({0.0f, 0.0f}, true);
    Person& hostage = SpawnPerson({0.0f, 4.0f});
    // Sets up by hand what a catch leaves behind: the flag, a trigger collider, a kinematic body
    // and the hand as parent. Keep::World holds both persons at their spawn points, 4 units apart,
    // so each fire reaches one of them.
    for (Person* held : {&princess, &hostage}) {
        held->isCatchHand = true;
        held->gameObject().GetComponent<engine::Collider2D>()->isTrigger = true;
        held->gameObject().GetComponent<engine::RigidBody2D>()->bodyType =
            engine::BodyType2D::Kinematic;
        held->gameObject().SetParent(&hand, engine::GameObject::Keep::World);
    }
    // Only the princess is registered as held, so the null checked below shows that her drop
    // cleared it.
    GameManager::instance()->SetPerson(&princess);
    Seconds(1.1);
    Flame(glm::vec2(princess.transform().position()));
    Flame(glm::vec2(hostage.transform().position()));
    Seconds(0.2);

    EXPECT_TRUE(princess.isDie);
    EXPECT_FALSE(princess.isCatchHand);
    EXPECT_EQ(GameManager::instance()->PersonHeld(), nullptr);
    EXPECT_EQ(princess.gameObject().parent(), nullptr) << "no stage to fall into here";
    // The drop also undoes the changes made for carrying, so she is solid and moved by physics
    // again.
    EXPECT_FALSE(princess.gameObject().GetComponent<engine::Collider2D>()->isTrigger);
    EXPECT_EQ(princess.gameObject().GetComponent<engine::RigidBody2D>()->bodyType,
              engine::BodyType2D::Dynamic);
    EXPECT_FALSE(hostage.isDie) << "fire spares any other hostage on the hand";
    // Still on the hand: the fire neither killed nor dropped him, though he was held in the same
    // way.
    EXPECT_EQ(hostage.gameObject().parent(), &hand);
}

}  // namespace
}  // namespace actorstest
