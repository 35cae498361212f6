// The room camera: drags move the pivot with the finger and never past its
// borders, pinches and the wheel zoom within the limits, and a flight to a
// slot ends on it.

#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "baseroom/BaseRoomFixture.h"
#include "baseroom/BaseRoomView.h"

namespace baseroomtest {
namespace {

// Each frame the next batch of pointer events and wheel notches.
class RoomInput final : public engine::InputSource {
public:
    struct Frame {
        std::vector<engine::PointerEvent> events;
        float wheel = 0.0f;
    };
    void Poll(engine::Input& input, long long /*frame*/) override {
        if (frames.empty()) return;
        for (const engine::PointerEvent& event : frames.front().events) input.Push(event);
        if (frames.front().wheel != 0.0f) input.AddWheel(frames.front().wheel);
        frames.pop_front();
    }
    std::deque<Frame> frames;
};

class RoomCameraTest : public BaseRoomTest {
protected:
    RoomCameraTest() {
        auto source = std::make_unique<RoomInput>();
        input = source.get();
        engine.SetInputSource(std::move(source));
        Enter();
    }
    void Send(std::vector<engine::PointerEvent> events, float wheel = 0.0f) {
        input->frames.push_back({std::move(events), wheel});
        Frames(1);
    }
    static engine::PointerEvent At(engine::PointerEvent::Type type, glm::vec2 p, int id = 0) {
        return {type, p, id};
    }
    static glm::vec3 LocalPivot() { return Room().Pivot()->transform().localPosition(); }
    ::testing::AssertionResult InsideLimits() const {
        const glm::vec3 pivot = LocalPivot();
        const roomcamera::Limits limits = Room().Limits();
        constexpr float EDGE = 1e-3f;
        const bool inX = pivot.x >= limits.minBorderX - EDGE && pivot.x <= limits.maxBorderX + EDGE;
        const bool inZ = pivot.z >= limits.minBorderZ - EDGE && pivot.z <= limits.maxBorderZ + EDGE;
        const float zoom = Room().CameraTargetZoom();
        const bool inZoom = zoom >= limits.minZoom && zoom <= limits.maxZoom;
        if (inX && inZ && inZoom) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "pivot " << pivot.x << ", " << pivot.z << " zoom " << zoom;
    }

    RoomInput* input = nullptr;
};

using Type = engine::PointerEvent::Type;

TEST_F(RoomCameraTest, DragsAndPinchesNeverTakeThePivotPastItsBorders) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0.0f, 1080.0f);
    std::uniform_real_distribution<float> y(300.0f, 1400.0f);
    std::uniform_real_distribution<float> step(-400.0f, 400.0f);
    for (int gesture = 0; gesture < 60; ++gesture) {
        const bool pinch = gesture % 3 == 0;
        glm::vec2 first(x(random), y(random));
        glm::vec2 second(x(random), y(random));
        std::vector<engine::PointerEvent> down{At(Type::Down, first)};
        if (pinch) down.push_back(At(Type::Down, second, 1));
        Send(down);
        for (int move = 0; move < 8; ++move) {
            first += glm::vec2(step(random), step(random));
            second += glm::vec2(step(random), step(random));
            std::vector<engine::PointerEvent> moves{At(Type::Move, first)};
            if (pinch) moves.push_back(At(Type::Move, second, 1));
            Send(moves, move % 4 == 0 ? step(random) / 40.0f : 0.0f);
            ASSERT_TRUE(InsideLimits()) << "gesture " << gesture;
        }
        std::vector<engine::PointerEvent> up{At(Type::Up, first)};
        if (pinch) up.push_back(At(Type::Up, second, 1));
        Send(up);
    }
    Frames(60);  // the pivot eases onto its last target
    EXPECT_TRUE(InsideLimits());
}

TEST_F(RoomCameraTest, TheFloorFollowsTheFinger) {
    const glm::vec3 spot(0.0f, 0.0f, 20.0f);
    const glm::vec2 before = Room().RoomToScreen(spot);
    Send({At(Type::Down, {540.0f, 900.0f})});
    Send({At(Type::Move, {500.0f, 860.0f})});  // 40 px left and up: inside the borders
    Send({At(Type::Up, {500.0f, 860.0f})});
    Frames(60);
    const glm::vec2 after = Room().RoomToScreen(spot);
    EXPECT_NEAR(after.x - before.x, -40.0f, 0.5f);
    EXPECT_NEAR(after.y - before.y, -40.0f, 0.5f);
}

TEST_F(RoomCameraTest, SpreadingTwoFingersByAHundredPixelsZoomsInByTen) {
    const float start = Room().CameraTargetZoom();
    Send({At(Type::Down, {440.0f, 900.0f}), At(Type::Down, {640.0f, 900.0f}, 1)});
    Send({At(Type::Move, {390.0f, 900.0f}), At(Type::Move, {690.0f, 900.0f}, 1)});
    EXPECT_FLOAT_EQ(Room().CameraTargetZoom(), start - 10.0f);
    Send({At(Type::Up, {390.0f, 900.0f}), At(Type::Up, {690.0f, 900.0f}, 1)});
    Send({}, 2.0f);  // the wheel turned away zooms in further
    EXPECT_FLOAT_EQ(Room().CameraTargetZoom(), start - 10.0f + 2.0f * roomcamera::WHEEL_ZOOM);
    Send({}, -100.0f);
    EXPECT_FLOAT_EQ(Room().CameraTargetZoom(), Room().maxZoom) << "within the limits";
}

TEST_F(RoomCameraTest, TouchesWaitWhileTheCameraFliesToASlot) {
    Room().GenerateItemEffect(BaseItemType::Sub, 0);
    const glm::vec3 target = Room().CameraTargetPosition();
    Send({At(Type::Down, {540.0f, 900.0f})});
    Send({At(Type::Move, {140.0f, 500.0f})});
    EXPECT_EQ(Room().CameraTargetPosition(), target) << "the drag is ignored during the flight";
    UntilCameraArrives();
    EXPECT_LT(glm::distance(Room().Pivot()->transform().position(), target),
              roomcamera::ARRIVE_DISTANCE);
    EXPECT_NE(SubSlot(1).Item(), nullptr) << "built on arrival";
}

}  // namespace
}  // namespace baseroomtest
