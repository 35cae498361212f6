/*
 * Checks how drags on the stick become a steering direction and a launch angle. Drags go straight
 * to the stick's handlers in most tests, and through the UI router in the last one. The stick
 * reaches its player through the game manager, where the fixture registers a recorder, so a launch
 * shows up as an angle in a list. A release ends the touch, and a test that wants another launch
 * has to release first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayerFixture.h"
#include "platform/ui/UiInput.h"
#include "ui_kit/UiFixture.h"

namespace playertest {
namespace {

// Takes every launch and remembers the angles it was given.
class RecordingPlayer : public Player {
public:
    std::vector<float> angles;
    // The base version is not called, so no fist flies and nothing but the stick decides how many
    // angles are recorded.
    bool LaunchJoystick(float angle) override {
        angles.push_back(angle);
        return true;
    }
};

class StickTest : public PlayerTest {
protected:
    // The recorder replaces any real character as the game manager's player, which is how the
    // stick's launches arrive in `angles`.
    StickTest() : stick(SpawnStick()) {
        player = scene().CreateObject("player").AddComponent<RecordingPlayer>();
        GameManager::instance()->SetPlayer(player);
    }

    Joystick& stick;
    RecordingPlayer* player = nullptr;
};

// With up as 0 the angle is atan2(-x, y): (-0.5, 0.5) gives 45, and (0.8, 0) gives -90, which
// SameAngle accepts as 270.
TEST_F(StickTest, TheLaunchAngleIsCountedCounterClockwiseFromUp) {
    struct Case {
        const char* name;
        glm::vec2 deflection;
        float angle;
    };
    const Case cases[] = {
        {"up", {0.0f, 0.8f}, 0.0f},
        {"left", {-0.8f, 0.0f}, 90.0f},
        {"down", {0.0f, -0.8f}, 180.0f},
        {"right", {0.8f, 0.0f}, 270.0f},
        {"up and left", {-0.5f, 0.5f}, 45.0f},
    };
    for (const Case& c : cases) {
        player->angles.clear();
        // Refilled for each direction, so no case depends on what the earlier ones used.
        StageManager::instance()->SetMissiles(3);
        Drag(stick, c.deflection);
        Release(stick);
        ASSERT_EQ(player->angles.size(), 1u) << c.name;
        EXPECT_TRUE(SameAngle(player->angles[0], c.angle)) << c.name;
    }
}

TEST_F(StickTest, OneTouchLaunchesOnceAtTheFirstDragPastTheThreshold) {
    Drag(stick, {0.0f, 0.2f});
    Drag(stick, {0.0f, 0.29f});
    EXPECT_TRUE(player->angles.empty()) << "deflections up to 0.3 only steer";
    EXPECT_FALSE(stick.IsLaunch());

    // The direction changes along with the length here: the angle has to come from this drag to
    // the right, not from the earlier ones pointing up.
    Drag(stick, {0.31f, 0.0f});
    ASSERT_EQ(player->angles.size(), 1u);
    EXPECT_TRUE(SameAngle(player->angles[0], 270.0f));
    EXPECT_TRUE(stick.IsLaunch());

    Drag(stick, {-0.9f, 0.0f});
    // Falling back under the threshold does not arm the stick again: the next drag, at 0.9, passes
    // it a second time and still launches nothing.
    Drag(stick, {0.0f, 0.1f});
    Drag(stick, {0.0f, 0.9f});
    EXPECT_EQ(player->angles.size(), 1u) << "further drags of the same touch only steer";
    EXPECT_TRUE(Near(glm::vec3(stick.Direction(), 0.0f), {0.0f, 0.9f, 0.0f}));

    Release(stick);
    EXPECT_FALSE(stick.IsLaunch());
    Drag(stick, {0.0f, 0.5f});
    EXPECT_EQ(player->angles.size(), 2u) << "a new touch launches again";
}

// The axis filter comes first, then the dead zone: (0.2, 0.9) on the horizontal axis leaves 0.2,
// which is under 0.3 and gives zero although the whole drag is long. Past the rim the vector is
// scaled down: (1.2, 1.6) has length 2 and becomes (0.6, 0.8). Snapping turns a component into -1,
// 0 or 1 and leaves an unsnapped one as it is, so a snapped diagonal is longer than 1.
TEST_F(StickTest, DeflectionHonoursDeadZoneLengthLimitAxesAndSnapping) {
    struct Case {
        const char* name;
        float deadZone;
        AxisOptions axes;
        bool snapX, snapY;
        glm::vec2 drag;
        glm::vec2 direction;
    };
    const Case cases[] = {
        {"inside the dead zone",
         0.2f,
         AxisOptions::Both,
         false,
         false,
         {0.15f, 0.0f},
         {0.0f, 0.0f}},
        {"past the dead zone, unscaled",
         0.2f,
         AxisOptions::Both,
         false,
         false,
         {0.5f, 0.0f},
         {0.5f, 0.0f}},
        {"beyond the rim, length 1",
         0.0f,
         AxisOptions::Both,
         false,
         false,
         {1.2f, 1.6f},
         {0.6f, 0.8f}},
        {"horizontal only",
         0.0f,
         AxisOptions::Horizontal,
         false,
         false,
         {0.4f, 0.6f},
         {0.4f, 0.0f}},
        {"vertical only", 0.0f, AxisOptions::Vertical, false, false, {0.4f, 0.6f}, {0.0f, 0.6f}},
        {"dead zone after the axis",
         0.3f,
         AxisOptions::Horizontal,
         false,
         false,
         {0.2f, 0.9f},
         {0.0f, 0.0f}},
        {"snapped, near horizontal",
         0.0f,
         AxisOptions::Both,
         true,
         true,
         {0.5f, 0.1f},
         {1.0f, 0.0f}},
        {"snapped, diagonal", 0.0f, AxisOptions::Both, true, true, {-0.4f, 0.4f}, {-1.0f, 1.0f}},
        {"snapped, near vertical",
         0.0f,
         AxisOptions::Both,
         true,
         true,
         {-0.1f, -0.6f},
         {0.0f, -1.0f}},
        {"only x snapped", 0.0f, AxisOptions::Both, true, false, {0.4f, 0.4f}, {1.0f, 0.4f}},
        {"snapped on one axis",
         0.0f,
         AxisOptions::Horizontal,
         true,
         false,
         {-0.2f, 0.5f},
         {-1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // All the cases share one stick and its settings outlive a release, so each case sets all
        // four.
        stick.deadZone = c.deadZone;
        stick.axisOptions = c.axes;
        stick.snapX = c.snapX;
        stick.snapY = c.snapY;
        Drag(stick, c.drag);
        EXPECT_TRUE(Near(glm::vec3(stick.Direction(), 0.0f), glm::vec3(c.direction, 0.0f)))
            << c.name;
        Release(stick);
    }
}

TEST_F(StickTest, TheKnobFollowsTheDeflectionAndReleaseSendsEverythingHome) {
    // Half across the screen and a quarter of its height up from the bottom.
    const glm::vec2 home = stick.background->canvasPosition();
    EXPECT_TRUE(Near(glm::vec3(home, 0.0f), {540.0f, 1440.0f, 0.0f}));

    // This deflection has length 1, so nothing is cut off: the knob lands 45 pixels right and 60
    // down.
    Drag(stick, {0.6f, -0.8f});
    // handleRange 0.5: the knob goes half as far as the finger; canvas y runs down.
    EXPECT_TRUE(Near(glm::vec3(stick.handle->anchoredPosition(), 0.0f),
                     {0.6f * STICK_RADIUS * 0.5f, 0.8f * STICK_RADIUS * 0.5f, 0.0f}));
    // Moved by hand so that the release has something to put back; otherwise the check of the
    // base's home would pass even if the release never touched it.
    stick.background->SetAnchoredPosition({10.0f, 10.0f});

    Release(stick);
    EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
    EXPECT_EQ(stick.handle->anchoredPosition(), glm::vec2(0.0f));
    EXPECT_TRUE(Near(glm::vec3(stick.background->canvasPosition(), 0.0f), glm::vec3(home, 0.0f)));

    Drag(stick, {0.0f, 0.9f});
    // No pointer-up is sent here: switching the object off must clear the direction and the launch
    // mark by itself.
    stick.gameObject().SetActive(false);
    EXPECT_EQ(stick.Direction(), glm::vec2(0.0f)) << "closing the input forgets the touch";
    EXPECT_FALSE(stick.IsLaunch());
}

// The same touch, fed through the UI router as the game feeds it.
class RoutedStickTest : public StickTest {
protected:
    // The engine takes ownership of the input source, so the plain pointer used for queueing is
    // taken before the move.
    RoutedStickTest() : ui(engine) {
        auto source = std::make_unique<uitest::ScriptedInput>();
        input = source.get();
        engine.SetInputSource(std::move(source));
        engine.AddSystem(ui);
    }
    // `ui` is destroyed before the engine in the base fixture, so it has to leave the engine's
    // systems first.
    ~RoutedStickTest() override { engine.RemoveSystem(ui); }

    // Queues one event and runs one frame, so the router has handled it before the test looks at
    // the stick.
    void Pointer(engine::PointerEvent::Type type, glm::vec2 deflection) {
        input->Queue({{type, StickPoint(stick, deflection), 1}});
        Frames(1);
    }

    engine::UiInput ui;
    uitest::ScriptedInput* input = nullptr;
};

TEST_F(RoutedStickTest, ARoutedTouchLaunchesOnceAndSteers) {
    using Type = engine::PointerEvent::Type;
    Pointer(Type::Down, {0.0f, 0.0f});
    EXPECT_EQ(stick.Direction(), glm::vec2(0.0f)) << "a press alone does nothing";
    Pointer(Type::Move, {-0.2f, 0.0f});
    EXPECT_TRUE(player->angles.empty());
    // This move passes the threshold and launches at 90; the next one, pointing up, changes only
    // the direction.
    Pointer(Type::Move, {-0.7f, 0.0f});
    Pointer(Type::Move, {0.0f, 0.7f});
    ASSERT_EQ(player->angles.size(), 1u);
    EXPECT_TRUE(SameAngle(player->angles[0], 90.0f));
    EXPECT_TRUE(Near(glm::vec3(stick.Direction(), 0.0f), {0.0f, 0.7f, 0.0f}));
    Pointer(Type::Up, {0.0f, 0.7f});
    EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
    EXPECT_FALSE(stick.IsLaunch());
}

}  // namespace
}  // namespace playertest
