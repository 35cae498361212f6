/*
 * Launches the character's fist, or in one case its head, and follows it out and back. Launches go
 * through the game manager or a stick drag, and the player then exposes the flight as
 * MissileMove(). On the way out the flight records trail points, and StartReturn makes it run them
 * back. Once it is home MissileMove() is null and the projectile is removed, so a reference to a
 * flight must not be used after that.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "actors/Person.h"
#include "actors/Punch.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/LineRenderer.h"

namespace playertest {
namespace {

class FlightTest : public PlayerTest {
protected:
    // The fixture base is built first, so the scene is ready when the player is spawned into it.
    FlightTest() : player(SpawnPlayer()) {}

    // Launches at `angle` degrees and returns the flight. Angles turn counter-clockwise from
    // straight up: 0 is up, 90 left, 180 down, 270 right. The check is an EXPECT because gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    MissileMovement& Launch(float angle) {
        GameManager::instance()->Launcher(angle);
        EXPECT_NE(player.MissileMove(), nullptr);
        return *player.MissileMove();
    }
    engine::GameObject& Wrist() const { return *player.leftWrist; }
    // Runs `n` frames; fails when the flight ended on the way.
    ::testing::AssertionResult FliesOn(const MissileMovement& flight, int n) {
        // Compares addresses instead of testing for null, so a new flight in place of the old one
        // fails too. `flight` itself is never read, which matters because it may be gone by now.
        Frames(n);
        if (player.MissileMove() == &flight) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the flight ended";
    }

    Player& player;
};

class LaunchAngleTest : public FlightTest, public ::testing::WithParamInterface<float> {};

TEST_P(LaunchAngleTest, TheFistLeavesTheWristTurnedByTheAngle) {
    const float angle = GetParam();
    MissileMovement& flight = Launch(angle);
    // Read after the launch, since the launch turns the arm.
    const glm::vec3 wrist = Wrist().transform().position();

    // A player starts with three launches, so two are left.
    EXPECT_EQ(StageManager::instance()->MissileCount(), 2) << "the launch is counted";
    EXPECT_TRUE(Near(flight.transform().position(), wrist));
    EXPECT_TRUE(SameAngle(flight.transform().angleZ(), angle))
        << "its up axis points along the angle";
    // The fist's zero points up and the arm's points right, hence the 90 between them: for a
    // launch at 0 the arm stands at 90, also up. For 270 the expected value is 360, the same
    // direction as 0.
    EXPECT_TRUE(SameAngle(player.rotateArm->transform().angleZ(), angle + 90.0f))
        << "the arm (along +x) points the same way";
    EXPECT_FALSE(player.launchPos->activeSelf()) << "the held fist is hidden while it flies";
    // No frame has run yet, so the trail holds just its starting point: the wrist, shifted in z by
    // the trail offset.
    ASSERT_EQ(flight.LinePointCount(), 1);
    EXPECT_TRUE(
        Near(flight.LinePoints()[0], {wrist.x, wrist.y, wrist.z - Player::TRAIL_DEPTH_OFFSET}));
    const auto* line = flight.gameObject().GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->endColor, glm::vec4(1, 0, 0, 1))
        << "the trail wears the shared material, its start colour at the fist";
}

INSTANTIATE_TEST_SUITE_P(Angles, LaunchAngleTest, ::testing::Values(0.0f, 90.0f, 270.0f, 135.0f));

TEST_F(FlightTest, ALaunchThatCannotBeMadeIsNotCounted) {
    Launch(0.0f);
    GameManager::instance()->Launcher(90.0f);
    Frames(1);
    EXPECT_EQ(ProjectileCount(), 1) << "a second drag while the fist is out";
    EXPECT_EQ(StageManager::instance()->MissileCount(), 2);

    // Takes the flying fist away, so that in the last part the stage result is the only thing left
    // to refuse a launch. The frame lets the projectile disappear.
    player.ResetPunch();
    Frames(1);
    ASSERT_EQ(ProjectileCount(), 0);
    StageManager::instance()->StageResult(true);
    GameManager::instance()->Launcher(90.0f);
    EXPECT_EQ(player.MissileMove(), nullptr) << "after the result";
    EXPECT_EQ(StageManager::instance()->MissileCount(), 2);
}

TEST_F(FlightTest, FlyingLeavesOneTrailPointPerFrameAtTheTrailDepth) {
    MissileMovement& flight = Launch(90.0f);
    const int frames = 12;
    Frames(frames);
    // The starting point plus one point per frame: 13.
    ASSERT_EQ(flight.LinePointCount(), 1 + frames);
    const auto& points = flight.LinePoints();
    for (int i = 1; i < flight.LinePointCount(); ++i) {
        // Depth is left out of the step and checked by itself below.
        const glm::vec2 step = glm::vec2(points[i]) - glm::vec2(points[i - 1]);
        EXPECT_TRUE(Near(glm::vec3(step, 0.0f), {-flight.speed * FRAME, 0.0f, 0.0f}))
            << "point " << i << ": straight left, speed x frame time apart";
        EXPECT_FLOAT_EQ(points[i].z, flight.PosZ());
    }
    // The fist flies at its own depth, while the trail points lie at PosZ().
    EXPECT_FLOAT_EQ(flight.transform().position().z, MissileMovement::FLIGHT_Z);
    EXPECT_EQ(flight.gameObject().GetComponent<engine::LineRenderer>()->points, points)
        << "the line draws the path";
}

TEST_F(FlightTest, TheStickSteersThirtyPercentAFrameAndReleaseKeepsTheHeading) {
    Joystick& stick = SpawnStick();
    // The drag itself makes the launch, so Launch() is not called here.
    Drag(stick, {0.0f, 0.8f});
    ASSERT_NE(player.MissileMove(), nullptr) << "the drag launched straight up";
    MissileMovement& flight = *player.MissileMove();
    ASSERT_TRUE(FliesOn(flight, 1));
    EXPECT_TRUE(SameAngle(flight.transform().angleZ(), 0.0f));

    // Full left is 90 degrees. The first frame turns 0.3 x 90 = 27, the second adds 0.3 x 63 =
    // 18.9 and gives 45.9.
    Drag(stick, {-0.8f, 0.0f});
    ASSERT_TRUE(FliesOn(flight, 1));
    EXPECT_TRUE(SameAngle(flight.transform().angleZ(), 27.0f)) << "0.3 of the way to 90";
    ASSERT_TRUE(FliesOn(flight, 1));
    EXPECT_TRUE(SameAngle(flight.transform().angleZ(), 45.9f));
    // Dir() is the raw stick deflection, length 0.8 included, and not the heading, which is still
    // on its way to 90.
    EXPECT_TRUE(Near(flight.Dir(), {-0.8f, 0.0f, 0.0f}));
    // Each frame leaves 0.7 of the remaining turn, so after 32 frames about a thousandth of a
    // degree is missing, well within the 0.1 allowed.
    ASSERT_TRUE(FliesOn(flight, 30));
    EXPECT_TRUE(SameAngle(flight.transform().angleZ(), 90.0f, 0.1f));

    // One frame towards straight down leaves the heading between left and down. Releasing there
    // shows that the turn stops halfway instead of finishing.
    Drag(stick, {0.0f, -0.8f});
    ASSERT_TRUE(FliesOn(flight, 1));
    Release(stick);
    const float heading = flight.transform().angleZ();
    const glm::vec3 before = flight.transform().position();
    ASSERT_TRUE(FliesOn(flight, 10));
    EXPECT_TRUE(SameAngle(flight.transform().angleZ(), heading)) << "no deflection, no turn";
    const glm::vec3 travelled = flight.transform().position() - before;
    // The up vector turned by the heading: 0 gives (0, 1), 90 gives (-1, 0).
    const glm::vec3 along =
        glm::vec3(-std::sin(glm::radians(heading)), std::cos(glm::radians(heading)), 0.0f);
    EXPECT_TRUE(Near(travelled, along * (10 * flight.speed * FRAME), 1e-3f)) << "straight on";
    EXPECT_TRUE(Near(flight.Dir(), {0.0f, -0.8f, 0.0f})) << "the last steering is kept";
}

TEST_F(FlightTest, TheReturnRunsTheTrailBackThroughEverythingAndRestoresTheArm) {
    // Read before the launch turns the arm, as the angle it must come back to.
    const float restingArm = player.rotateArm->transform().angleZ();
    MissileMovement& flight = Launch(270.0f);
    // Thirty frames leave 31 points, so point 15 used below is the middle of the way.
    Frames(30);
    // A crate dropped on the path home: the way back must not touch it.
    const glm::vec3 midway = flight.LinePoints()[15];
    engine::GameObject& crate = scene().CreateObject("crate");
    crate.transform().SetPosition({midway.x, midway.y, 0.0f});
    crate.AddComponent<engine::RigidBody2D>();
    crate.AddComponent<engine::BoxCollider2D>()->size = {0.6f, 0.6f};

    flight.StartReturn(WeaponType::Punch);
    EXPECT_TRUE(flight.IsBack());
    for (const engine::Collider2D* collider :
         flight.gameObject().GetComponents<engine::Collider2D>()) {
        EXPECT_FALSE(collider->enabled()) << "it passes through on the way back";
    }
    int previous = flight.LinePointCount();
    bool shrank = false;
    // The flight is fetched again at each step, because any frame may end it and leave the earlier
    // reference dangling.
    while (player.MissileMove() && player.MissileMove()->IsBack()) {
        Frames(1);
        if (!player.MissileMove()) break;
        const int now = player.MissileMove()->LinePointCount();
        // An equal count is allowed, as a frame may end between two points. `shrank` makes sure
        // that the trail did get shorter at some time.
        EXPECT_LE(now, previous) << "the trail never grows on the way back";
        shrank = shrank || now < previous;
        previous = now;
        // Guards against an endless loop. frameCount also includes the 30 frames flown outwards.
        ASSERT_LT(scene().time().frameCount, 600) << "it never came home";
    }
    EXPECT_TRUE(shrank);
    Frames(1);
    EXPECT_EQ(ProjectileCount(), 0) << "the projectile removes itself at home";
    EXPECT_EQ(player.MissileMove(), nullptr);
    EXPECT_TRUE(SameAngle(player.rotateArm->transform().angleZ(), restingArm))
        << "the arm rests again";
    EXPECT_TRUE(player.launchPos->activeSelf());
    EXPECT_LT(glm::length(crate.GetComponent<engine::RigidBody2D>()->velocity()), 1e-4f)
        << "the crate was not pushed";
}

TEST_F(FlightTest, AFastReturnPassesSeveralTrailPointsInOneFrame) {
    MissileMovement& flight = Launch(270.0f);
    ASSERT_TRUE(FliesOn(flight, 20));
    ASSERT_EQ(flight.LinePointCount(), 21);
    // 0.9 a frame over points 0.1 apart: each frame reaches the points 0.1,
    // 0.2 and 0.3 away (measured from where it stood), then moves 0.3.
    flight.backSpeed = 54.0f;
    flight.StartReturn(WeaponType::Punch);
    const glm::vec3 from = flight.transform().position();
    ASSERT_TRUE(FliesOn(flight, 1));
    EXPECT_EQ(flight.LinePointCount(), 18);
    // The numbers add up as 0.9 - 0.1 - 0.2 - 0.3 = 0.3, less than the 0.4 to the next point. So
    // the trail loses three points a frame, 21 to 18 to 15, while the fist moves 0.3 and not 0.9.
    EXPECT_NEAR(glm::distance(flight.transform().position(), from), 0.3f, 1e-4f);
    ASSERT_TRUE(FliesOn(flight, 1));
    EXPECT_EQ(flight.LinePointCount(), 15);
}

TEST_F(FlightTest, TheDrillInHandFliesAsADrillAndTheHandGetsTheFistBack) {
    player.SetPunch();
    ASSERT_NE(player.HeldPunch(), nullptr);
    EXPECT_EQ(player.HeldPunch()->name(), "HeldFist");
    player.SetDrill();
    engine::GameObject* drill = player.HeldPunch();
    ASSERT_NE(drill, nullptr);
    EXPECT_EQ(drill->name(), "HeldDrill");
    EXPECT_TRUE(player.IsDrillPunch());
    player.SetDrill();
    // The same object must stay in the hand; a second one built from the same prefab would have
    // the right name but another address.
    EXPECT_EQ(player.HeldPunch(), drill) << "a second drill changes nothing";

    MissileMovement& flight = Launch(0.0f);
    const auto* fist = flight.gameObject().GetComponent<Punch>();
    ASSERT_NE(fist, nullptr);
    EXPECT_TRUE(fist->IsDrillPunch()) << "the launched fist is the drill";
    EXPECT_FALSE(player.IsDrillPunch()) << "the launch used the drill up";

    Frames(5);
    // Although it comes home as a drill, the hand gets the ordinary fist, because the launch has
    // already used the drill up.
    flight.StartReturn(WeaponType::Drill);
    ASSERT_TRUE(RunUntilHome(player));
    ASSERT_NE(player.HeldPunch(), nullptr);
    EXPECT_EQ(player.HeldPunch()->name(), "HeldFist");
}

TEST_F(FlightTest, AHostageBroughtHomeIsRescuedAndAHeldOneSetDownRightOfThePlayer) {
    player.gameObject().transform().SetPosition({-3.0f, 1.0f, 0.0f});
    // Both passes share one player. The first has the hostage hanging on the fist, the second has
    // it standing far from the flight, and both must count as a rescue.
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held by the hand" : "not held");
        MissileMovement& flight = Launch(0.0f);
        engine::GameObject& hostage = scene().CreateObject("hostage");
        hostage.SetTag("Person");
        auto* body = hostage.AddComponent<engine::RigidBody2D>();
        body->bodyType = engine::BodyType2D::Kinematic;
        hostage.AddComponent<engine::CircleCollider2D>()->isTrigger = true;
        auto* person = hostage.AddComponent<Person>();
        // Turns empty if the hostage is destroyed, so the test can ask about it before it touches
        // `person` again.
        const engine::Ref<Person> alive(person);
        person->isCatchHand = held;
        const glm::vec3 placed{5.0f, 5.0f, 0.0f};
        hostage.transform().SetPosition(placed);
        // As a child of the projectile the hostage would be destroyed together with it, unless the
        // homecoming detaches it first.
        if (held) hostage.SetParent(&flight.gameObject());
        GameManager::instance()->SetPerson(person);

        Frames(10);
        flight.StartReturn(WeaponType::Hand);
        ASSERT_TRUE(RunUntilHome(player));
        Frames(1);
        ASSERT_TRUE(alive) << "the hostage outlives the projectile";
        EXPECT_TRUE(person->isRescue);
        EXPECT_EQ(GameManager::instance()->PersonHeld(), nullptr);
        if (held) {
            // Two units to the right of the player at (-3, 1).
            EXPECT_TRUE(Near(hostage.transform().position(), {-1.0f, 1.0f, 0.0f}));
            EXPECT_EQ(hostage.parent(), nullptr) << "no stage here: it becomes a root";
            EXPECT_FALSE(hostage.GetComponent<engine::CircleCollider2D>()->isTrigger);
            EXPECT_EQ(body->bodyType, engine::BodyType2D::Dynamic);
        } else {
            EXPECT_TRUE(Near(hostage.transform().position(), placed))
                << "a hostage not held stays put";
        }
        // Refills the launches so that the next pass starts from three again.
        StageManager::instance()->SetMissiles(3);
    }
}

TEST_F(FlightTest, InHeadModeTheHeadFliesWithTheLaunchFaceAndComesBack) {
    // The "." makes meshRenderer refer to the object's own SpriteRenderer, the one whose face is
    // checked below.
    data.WritePrefab("Weapon/Head_01", R"({"name": "FlyingHead", "components": [
        {"type": "SpriteRenderer"},
        {"type": "MissileMovement", "speed": 6, "backSpeed": 12, "meshRenderer": "."}]})");
    auto head = engine::AssetDatabase::Get().Load<engine::PrefabAsset>("Prefab/Weapon/Head_01");
    ASSERT_TRUE(head);
    player.launchHead = {"Prefab/Weapon/Head_01", head.value()};
    ResourceManager::instance()->facial_Launch = {Picture("launch")};
    // This switch on the game manager selects head mode; player.launchHead above only says which
    // prefab flies.
    GameManager::instance()->launchHead = true;
    // Read before the launch, while the head is still on the body.
    const glm::vec3 start = player.rotateHead->transform().position();

    MissileMovement& flight = Launch(180.0f);
    EXPECT_TRUE(Near(flight.transform().position(), start));
    EXPECT_TRUE(SameAngle(flight.transform().angleZ(), 180.0f));
    EXPECT_FALSE(player.headObj->activeSelf()) << "the head left the body";
    EXPECT_TRUE(player.launchPos->activeSelf()) << "the arm keeps its fist";
    EXPECT_EQ(flight.meshRenderer->sprite.path, "launch")
        << "the flying head wears the launch face";
    EXPECT_TRUE(
        Near(flight.LinePoints()[0], {start.x, start.y, start.z - Player::TRAIL_DEPTH_OFFSET}));

    Frames(5);
    flight.StartReturn(WeaponType::None);
    ASSERT_TRUE(RunUntilHome(player));
    EXPECT_TRUE(player.headObj->activeSelf());
    EXPECT_EQ(player.FacialTexture().path, "Image/Face/Base")
        << "home, the face is the base one again";
}

}  // namespace
}  // namespace playertest
