// Switches: which contacts turn them on, acting once while on, their clips
// forward and backward, the routines that turn them off, what each type
// does through each way of acting; the scrubbed target clip; the pieces
// that explosions push and punches set turning.

#include <string>
#include <vector>

#include "ActorFixture.h"
#include "actors/Explosion.h"
#include "actors/Struct.h"
#include "actors/Switch.h"
#include "actors/SwitchTargetAnim.h"
#include "platform/animation/Animation.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Scene.h"

namespace actorstest {
namespace {

// The slide clip moves the object's child "Panel" from x 0 to x 1 in one second.
constexpr const char* SLIDE = "Animation/Test/Slide";
// The spark asset carries this tag so that `Sparks` can count the spawned effects, which serves as
// a tally of how often switches acted.
constexpr const char* SPARK_TAG = "SwitchSpark";
// The slide clip covers one unit per second, so this allows about 0.06 s between the nominal time
// and the pose, enough for the step in which a contact is noticed.
constexpr float POSE_TOLERANCE = 0.06f;

// The three routes into a switch. The first two also decide whether `MakeSwitch` gives it a
// trigger or a solid box; a SwitchOn switch gets a solid one.
enum class Way { Trigger, Collision, SwitchOn };

const char* WayName(Way way) {
    switch (way) {
        case Way::Trigger:
            return "trigger";
        case Way::Collision:
            return "collision";
        case Way::SwitchOn:
            return "SwitchOn";
    }
    return "?";
}

// Builds switches and animated targets and acts on them. Both assets are written in the
// constructor because `MakeSwitch` and `Animated` refer to them by path.
class SwitchScene : public ActorTest {
protected:
    SwitchScene() {
        WriteAsset(SLIDE, {{"length", 1.0},
                           {"loop", false},
                           {"tracks",
                            {{{"path", "Panel"},
                              {"property", "position"},
                              {"keys",
                               {{{"time", 0.0}, {"value", {0.0, 0.0}}},
                                {{"time", 1.0}, {"value", {1.0, 0.0}}}}}}}}});
        WriteAsset("Test/Spark", {{"name", "Spark"}, {"tag", SPARK_TAG}});
    }

    static json Slide() { return {{"type", "Animation"}, {"clips", {SLIDE}}}; }

    // A switch at `position` with a 1 × 1 box (a trigger for Way::Trigger)
    // on a body that does not fall, one spark effect at its "Panel", and
    // `fields` on its Switch.
    Switch& MakeSwitch(glm::vec2 position, Way way, const json& fields,
                       const std::vector<engine::GameObject*>& targets = {}, bool ownClip = false) {
        json component = {
            {"type", "Switch"},
            {"m_switchEffects", {{{"effectAsset", "Test/Spark"}, {"transform", "Panel"}}}}};
        // The caller's fields are merged over the defaults, so a field of the same name wins.
        // Callers with nothing to set pass an empty object, because `update` throws on a JSON
        // null.
        component.update(fields);
        json components = {
            {{"type", "RigidBody2D"}, {"gravityScale", 0}},
            {{"type", "BoxCollider2D"}, {"size", {1.0, 1.0}}, {"isTrigger", way == Way::Trigger}},
            component};
        if (ownClip) components.push_back(Slide());
        // The child "Panel" serves twice: the spark effect names it as its transform, and the
        // switch's own clip, if it has one, moves it.
        engine::GameObject& object = Spawn({{"name", "Switch"},
                                            {"transform", {{"position", {position.x, position.y}}}},
                                            {"components", components},
                                            {"children", {{{"name", "Panel"}}}}});
        auto* sw = object.GetComponent<Switch>();
        for (engine::GameObject* target : targets) sw->m_targets.emplace_back(target);
        return *sw;
    }

    // A target with the slide clip, scrubbed by a SwitchTargetAnim when `scrubbed`.
    engine::GameObject& Animated(glm::vec2 position, bool scrubbed = false) {
        json components = {Slide()};
        if (scrubbed) components.push_back({{"type", "SwitchTargetAnim"}});
        return Spawn({{"name", "Animated"},
                      {"transform", {{"position", {position.x, position.y}}}},
                      {"components", components},
                      {"children", {{{"name", "Panel"}}}}});
    }

    // Acts on the switch: a body tagged `tag` laid over it (it touches at
    // the next step), or SwitchOn.
    void Activate(Switch& sw, Way way, const std::string& tag = "Punch") {
        // SwitchOn takes effect during this call, while the other two ways need a physics step
        // afterwards. Callers therefore run `Steps` or `Seconds` before they look at the switch.
        if (way == Way::SwitchOn) {
            sw.SwitchOn();
            return;
        }
        // The box reaches 0.5 from its centre, so the body's centre lies 0.1 outside its right
        // side and the two overlap only there.
        Target(tag, glm::vec2(sw.transform().position()) + glm::vec2(0.6f, 0.0f));
    }

    // The position is local, so it does not depend on where the object stands. As the clip goes
    // from 0 to 1 in one second, it can be read as the clip time in seconds.
    static float PanelX(const engine::GameObject& animated) {
        return animated.Find("Panel")->transform().localPosition().x;
    }

    // Counts over the whole scene, not per switch, so a test with several switches compares the
    // sum.
    int Sparks() { return static_cast<int>(scene().FindGameObjectsWithTag(SPARK_TAG).size()); }
};

// A trigger answers to more tags than a solid box, except for "Explosion", which works only by
// collision. With `isUseSwitchOn` set, contacts do nothing and only the direct call acts.
TEST_F(SwitchScene, WhatTurnsASwitchOnByWayOfActing) {
    struct Case {
        Way way;
        const char* tag;
        bool useSwitchOn;
        bool acts;
    };
    const Case cases[] = {
        {Way::Trigger, "Missile", false, true},     {Way::Trigger, "Punch", false, true},
        {Way::Trigger, "Enemy", false, true},       {Way::Trigger, "Ragdoll", false, true},
        {Way::Trigger, "Explosion", false, false},  {Way::Trigger, "Untagged", false, false},
        {Way::Collision, "Missile", false, true},   {Way::Collision, "Punch", false, true},
        {Way::Collision, "Explosion", false, true}, {Way::Collision, "Enemy", false, false},
        {Way::Collision, "Ragdoll", false, false},  {Way::Trigger, "Punch", true, false},
        {Way::Collision, "Punch", true, false},     {Way::SwitchOn, "", true, true},
    };
    std::vector<Switch*> switches;
    float x = 0.0f;
    for (const Case& c : cases) {
        switches.push_back(&MakeSwitch({x, 0.0f}, c.way, {{"isUseSwitchOn", c.useSwitchOn}}));
        Activate(*switches.back(), c.way, c.tag);
        // Four units between switches keep each body clear of the neighbouring switch, so every
        // row is decided by its own contact.
        x += 4.0f;
    }
    Steps(2);
    for (size_t i = 0; i < switches.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(switches[i]->IsOn(), c.acts)
            << WayName(c.way) << " by " << c.tag << (c.useSwitchOn ? " (SwitchOn only)" : "");
    }
    // Eight of the rows act, so eight sparks are expected. `IsOn` alone could not show a switch
    // that acted twice.
    int acted = 0;
    for (const Case& c : cases) acted += c.acts ? 1 : 0;
    EXPECT_EQ(Sparks(), acted) << "each switch that acted spawned its effect once";
}

// Two accepted contacts arrive together from opposite sides. The first to be handled turns the
// switch on, and being on has to block the second, or there would be two sparks.
TEST_F(SwitchScene, AFistAndAnExplosionInTheSameStepActOnce) {
    engine::GameObject& bomb = Spawn({{"name", "Removed"}});
    Switch& sw = MakeSwitch({0.0f, 0.0f}, Way::Collision, {{"m_switchType", "Destory"}}, {&bomb});
    Target("Punch", {0.6f, 0.0f});
    Target("Explosion", {-0.6f, 0.0f});
    Steps(2);
    EXPECT_TRUE(sw.IsOn());
    EXPECT_EQ(Sparks(), 1);
    // Looked up by name because the switch has destroyed the object, so the `bomb` reference must
    // not be used any more.
    EXPECT_EQ(scene().FindObjectByName("Removed"), nullptr);
    // Still on: a later hit does nothing either.
    Target("Punch", {0.0f, 0.6f});
    Steps(2);
    EXPECT_EQ(Sparks(), 1);
}

// Both rows run in one scene, ten units apart in y, since the first row's objects are still there
// when the second is set up.
TEST_F(SwitchScene, AReverseAniSwitchByTriggerAndByCollision) {
    struct Case {
        Way way;
        float panelAfterAThird;  // where the target's clip stands 0.3 s on
        bool pairRearmed;
        bool onAfterWait;
    };
    // By trigger the targets play backward from the end, the pair is
    // re-armed and the switch stays on; by collision they play forward and
    // the switch turns off after aniReverseWaitTime.
    const Case cases[] = {{Way::Trigger, 0.7f, true, true}, {Way::Collision, 0.3f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(WayName(c.way));
        const float y = c.way == Way::Trigger ? 0.0f : 10.0f;
        engine::GameObject& target = Animated({5.0f, y});
        Switch& pair = MakeSwitch({-5.0f, y}, Way::Trigger, json::object());
        // The pair starts on, so re-arming shows as it going off. Left off, it would look the same
        // whether or not the switch touched it.
        pair.IsOn(true);
        // The 0.2 s off wait ends before the first reading at 0.3 s, so an ordinary turn-off would
        // already show in the target's pose. The 0.5 s reverse wait falls between the two
        // readings.
        Switch& sw = MakeSwitch({0.0f, y}, c.way,
                                {{"m_switchType", "Ani"},
                                 {"isAniReverse", true},
                                 {"aniReverseWaitTime", 0.5},
                                 {"switchOffWaitTime", 0.2}},
                                {&target});
        sw.switchOff = &pair;
        Activate(sw, c.way);
        // One step lets the contact happen, so the times below count from when the switch acted.
        Steps(1);
        ASSERT_TRUE(sw.IsOn());
        Seconds(0.3);
        // By trigger the clip has run 0.3 s back from its end, 1 - 0.3 = 0.7; by collision it has
        // run 0.3 s forward from the start.
        EXPECT_NEAR(PanelX(target), c.panelAfterAThird, POSE_TOLERANCE);
        EXPECT_EQ(!pair.IsOn(), c.pairRearmed);
        // 0.7 s after acting, 0.2 s past the reverse wait, so the collision switch must be off.
        // The trigger one is still on although both waits have passed.
        Seconds(0.4);
        EXPECT_EQ(sw.IsOn(), c.onAfterWait);
    }
}

// Timeline: the clips end at 1 s, the switch turns off at 1.5 s and the clips are back at the
// start at 2.5 s. The readings at about 1.2, 1.8 and 2.8 s sit well clear of those moments.
TEST_F(SwitchScene, TheSwitchOffRoutineTurnsTheSwitchAndItsOwnClipBack) {
    engine::GameObject& target = Animated({5.0f, 0.0f});
    Switch& sw = MakeSwitch({0.0f, 0.0f}, Way::Trigger,
                            {{"m_switchType", "Ani"}, {"switchOffWaitTime", 1.5}}, {&target}, true);
    Activate(sw, Way::Trigger);
    Seconds(1.2);
    EXPECT_TRUE(sw.IsOn());
    EXPECT_NEAR(PanelX(target), 1.0f, POSE_TOLERANCE);
    EXPECT_NEAR(PanelX(sw.gameObject()), 1.0f, POSE_TOLERANCE) << "its own clip played forward";
    // Now at 1.8 s, 0.3 s into the way back, so both panels are near 0.7. The bound of 0.9 only
    // asks that they have clearly left the end.
    Seconds(0.6);
    EXPECT_FALSE(sw.IsOn());
    // Both run backward from the end.
    EXPECT_LT(PanelX(target), 0.9f);
    EXPECT_LT(PanelX(sw.gameObject()), 0.9f);
    Seconds(1.0);
    EXPECT_NEAR(PanelX(target), 0.0f, POSE_TOLERANCE);
    // Off again, it acts again.
    Activate(sw, Way::Trigger);
    Steps(2);
    EXPECT_TRUE(sw.IsOn());
    // One spark for each time it acted; turning off spawned none.
    EXPECT_EQ(Sparks(), 2);
}

TEST_F(SwitchScene, AScrubbedTargetTurnedBackHalfWayReturnsFromWhereItIs) {
    // The switch turns off 0.4 s after it acted, half way through the clip.
    struct Case {
        bool scrubbed;
        float panelSoonAfter;  // 0.2 s after the turn back
    };
    // Both clips stand at 0.4 when the switch turns off. 0.2 s later the scrubbed one has gone
    // back from there, 0.4 - 0.2 = 0.2, while the plain one has restarted at its end, 1 - 0.2 =
    // 0.8.
    const Case cases[] = {{true, 0.2f}, {false, 0.8f}};
    std::vector<engine::GameObject*> targets;
    // The targets are in the order of the cases, which the loop below and `targets[0]`, the
    // scrubbed one, rely on. They can share a place because neither has a collider.
    for (const Case& c : cases) targets.push_back(&Animated({5.0f, 0.0f}, c.scrubbed));
    Switch& sw = MakeSwitch({0.0f, 0.0f}, Way::Trigger,
                            {{"m_switchType", "Ani"}, {"switchOffWaitTime", 0.4}}, targets);
    Activate(sw, Way::Trigger);
    Steps(1);
    ASSERT_TRUE(sw.IsOn());
    // 0.4 s until the switch turns off plus the 0.2 s the expected poses are given for.
    Seconds(0.6);
    ASSERT_FALSE(sw.IsOn());
    for (size_t i = 0; i < targets.size(); ++i) {
        EXPECT_NEAR(PanelX(*targets[i]), cases[i].panelSoonAfter, POSE_TOLERANCE)
            << (cases[i].scrubbed ? "scrubbed: back from the pose it reached"
                                  : "plain: from the end");
    }
    const auto* scrubber = targets[0]->GetComponent<SwitchTargetAnim>();
    EXPECT_TRUE(scrubber->IsPlaying());
    EXPECT_FALSE(scrubber->PlayForward());
    // The scrubber had about 0.2 s left to go, so this runs well past the start and shows that the
    // time stops at 0 instead of going negative.
    Seconds(0.4);
    EXPECT_FALSE(scrubber->IsPlaying()) << "it stops at the start";
    EXPECT_FLOAT_EQ(scrubber->CurrentTime(), 0.0f);
    EXPECT_NEAR(PanelX(*targets[0]), 0.0f, POSE_TOLERANCE);
}

// The type alone does not decide the effect: body types change only through contacts, the motor
// starts only through SwitchOn, and joints are freed by both ways tried here.
TEST_F(SwitchScene, WhatEachTypeDoesThroughEachWayOfActing) {
    struct Case {
        const char* type;
        Way way;
        bool changes;  // the target's body type, joint or motor changed
    };
    const Case cases[] = {
        {"RigBodyTypeDynamic", Way::Trigger, true},
        {"RigBodyTypeDynamic", Way::Collision, true},
        {"RigBodyTypeDynamic", Way::SwitchOn, false},
        {"RigBodyTypeKinematic", Way::Collision, true},
        {"RigBodyTypeKinematic", Way::SwitchOn, false},
        {"JointDisconnect", Way::Trigger, true},
        {"JointDisconnect", Way::SwitchOn, true},
        {"HingeUseMotor", Way::SwitchOn, true},
        {"HingeUseMotor", Way::Trigger, false},
        {"HingeUseMotor", Way::Collision, false},
    };
    // The components are kept from before the switch acts and read afterwards. A freed hinge is
    // only disabled, not removed, so its pointer can still be asked.
    struct Placed {
        engine::RigidBody2D* body;
        engine::HingeJoint2D* hinge;
    };
    std::vector<Placed> placed;
    float x = 0.0f;
    for (const Case& c : cases) {
        const std::string type = c.type;
        // Each target starts with a body type other than the one its switch sets, dynamic for the
        // kinematic rows and kinematic for the rest. Otherwise a row would report a change nobody
        // made.
        const bool toKinematic = type == "RigBodyTypeKinematic";
        engine::GameObject& target = Spawn(
            {{"name", "Piece"},
             {"transform", {{"position", {x, 6.0}}}},
             {"components",
              {{{"type", "RigidBody2D"}, {"gravityScale", 0}, {"bodyType", toKinematic ? 0 : 1}},
               {{"type", "HingeJoint2D"}, {"motorSpeed", 90}}}}});
        placed.push_back({target.GetComponent<engine::RigidBody2D>(),
                          target.GetComponent<engine::HingeJoint2D>()});
        // The rows using SwitchOn act right here, inside the loop; the others wait for the steps
        // below. The targets stand six units above their switches, away from the bodies laid
        // there.
        Activate(MakeSwitch({x, 0.0f}, c.way, {{"m_switchType", c.type}}, {&target}), c.way);
        x += 4.0f;
    }
    Steps(2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string type = c.type;
        // Each type is judged by the one property it is meant to affect. The last branch is left
        // with HingeUseMotor, the only other type in the table, so a new type needs a branch of
        // its own.
        bool changed = false;
        if (type == "RigBodyTypeDynamic") {
            changed = placed[i].body->bodyType == engine::BodyType2D::Dynamic;
        } else if (type == "RigBodyTypeKinematic") {
            changed = placed[i].body->bodyType == engine::BodyType2D::Kinematic;
        } else if (type == "JointDisconnect") {
            changed = !placed[i].hinge->enabled();
        } else {
            changed = placed[i].hinge->useMotor;
        }
        EXPECT_EQ(changed, c.changes) << c.type << " by " << WayName(c.way);
    }
}

// Each piece is both the switch and its own target. As `isUseSwitchOn` shuts out plain contacts,
// the fist can start the motor only through the Struct, and the third row shows that it does not
// when `isCollisionPunch` is false.
TEST_F(SwitchScene, APunchedHingePieceTurnsAwayFromTheFist) {
    struct Case {
        const char* what;
        float fistSide;  // x of the fist from the piece
        bool punchPiece;
        float motorSpeed;
        bool motorOn;
    };
    const Case cases[] = {
        {"from the left: the motor runs the other way", -0.6f, true, -90.0f, true},
        {"from the right: as authored", 0.6f, true, 90.0f, true},
        {"a piece that answers explosions ignores the fist", 0.6f, false, 90.0f, false},
    };
    std::vector<engine::HingeJoint2D*> hinges;
    float x = 0.0f;
    for (const Case& c : cases) {
        engine::GameObject& piece = Spawn(
            {{"name", "Piece"},
             {"transform", {{"position", {x, 0.0}}}},
             {"components",
              {{{"type", "RigidBody2D"}, {"gravityScale", 0}},
               {{"type", "BoxCollider2D"}, {"size", {1.0, 1.0}}},
               {{"type", "HingeJoint2D"}, {"motorSpeed", 90}, {"maxMotorTorque", 50}},
               {{"type", "Switch"}, {"m_switchType", "HingeUseMotor"}, {"isUseSwitchOn", true}},
               {{"type", "Struct"}, {"isCollisionPunch", c.punchPiece}}}}});
        // Added after spawning because the target is the piece itself, which does not exist while
        // its document is being written.
        piece.GetComponent<Switch>()->m_targets.emplace_back(&piece);
        hinges.push_back(piece.GetComponent<engine::HingeJoint2D>());
        Target("Punch", {x + c.fistSide, 0.0f});
        x += 4.0f;
    }
    Steps(2);
    for (size_t i = 0; i < hinges.size(); ++i) {
        EXPECT_FLOAT_EQ(hinges[i]->motorSpeed, cases[i].motorSpeed) << cases[i].what;
        EXPECT_EQ(hinges[i]->useMotor, cases[i].motorOn) << cases[i].what;
        // Only the sign of the speed may change; the torque stays as authored in every row.
        EXPECT_FLOAT_EQ(hinges[i]->maxMotorTorque, 50.0f) << cases[i].what;
    }
}

// The same blast hits two pieces that differ only in `isCollisionPunch`. Neither has gravity, so
// speed gained within two steps comes from the contact, and the upward part from the lift.
TEST_F(SwitchScene, AnExplosionPushesAPieceAwayUnlessItAnswersTheFist) {
    struct Case {
        bool punchPiece;
        bool pushed;
    };
    const Case cases[] = {{false, true}, {true, false}};
    std::vector<engine::RigidBody2D*> bodies;
    float x = 0.0f;
    for (const Case& c : cases) {
        engine::GameObject& piece =
            Spawn({{"name", "Piece"},
                   {"transform", {{"position", {x, 0.0}}}},
                   {"components",
                    {{{"type", "RigidBody2D"}, {"gravityScale", 0}},
                     {{"type", "BoxCollider2D"}, {"size", {1.0, 1.0}}},
                     {{"type", "Struct"}, {"isCollisionPunch", c.punchPiece}}}}});
        bodies.push_back(piece.GetComponent<engine::RigidBody2D>());
        // A blast without values on the piece's left: the defaults push it.
        Spawn({{"name", "Blast"},
               {"tag", "Explosion"},
               {"transform", {{"position", {x - 0.9, 0.0}}}},
               {"components", {{{"type", "CircleCollider2D"}, {"radius", 0.5}}}}});
        // The blast reaches from 1.4 to 0.4 left of the piece's centre and so overlaps its left
        // side by 0.1. Six units between the pieces keep it off the other one.
        x += 6.0f;
    }
    Steps(2);
    for (size_t i = 0; i < bodies.size(); ++i) {
        const glm::vec2 v = bodies[i]->velocity();
        if (cases[i].pushed) {
            EXPECT_GT(v.x, 1.0f) << "away from the blast";
            EXPECT_GT(v.y, 1.0f) << "and lifted";
        } else {
            // A small bound instead of zero, so slight movement from the overlap itself does not
            // count as being pushed.
            EXPECT_LT(glm::length(v), 0.5f);
        }
    }
}

// `Read` works on any object: one without an Explosion gives the defaults, and a child without one
// gives its parent's values.
TEST_F(SwitchScene, ExplosionReadersTakeItsValuesOrTheDefaults) {
    engine::GameObject& bare = scene().CreateObject("bare");
    const ExplosionValues defaults = Explosion::Read(bare);
    EXPECT_FLOAT_EQ(defaults.explosionRadius, 10.0f);
    EXPECT_FLOAT_EQ(defaults.addForce, 500.0f);
    EXPECT_FLOAT_EQ(defaults.addForceStruct, 500.0f);
    EXPECT_FLOAT_EQ(defaults.upliftModifier, 0.5f);
    EXPECT_FALSE(defaults.punchExplosion);

    engine::GameObject& blast = scene().CreateObject("blast");
    auto* explosion = blast.AddComponent<Explosion>();
    // Each value checked against a default above is set to something else here, and the two forces
    // differ from each other, so a mix-up would show. An uplift of 0 must come back as 0 and not
    // be taken for unset.
    explosion->damage = 20.0f;
    explosion->addForce = 300.0f;
    explosion->addForceStruct = 700.0f;
    explosion->explosionRadius = 4.0f;
    explosion->upliftModifier = 0.0f;
    explosion->punchExplosion = true;
    // A collider on a child reads its parent's explosion.
    engine::GameObject& child = scene().CreateObject("child", &blast);
    for (const engine::GameObject* object : {&blast, &child}) {
        const ExplosionValues read = Explosion::Read(*object);
        EXPECT_FLOAT_EQ(read.damage, 20.0f) << object->name();
        EXPECT_FLOAT_EQ(read.addForce, 300.0f) << object->name();
        EXPECT_FLOAT_EQ(read.addForceStruct, 700.0f) << object->name();
        EXPECT_FLOAT_EQ(read.explosionRadius, 4.0f) << object->name();
        EXPECT_FLOAT_EQ(read.upliftModifier, 0.0f) << object->name();
        EXPECT_TRUE(read.punchExplosion) << object->name();
    }
}

}  // namespace
}  // namespace actorstest
