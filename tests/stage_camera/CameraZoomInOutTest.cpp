// The opening pull-back and the close-up of the camera zoom controller, on
// a simulated clock of 60 frames a second.

#include <gtest/gtest.h>

#include <cmath>

#include "CameraFixture.h"
#include "stage/CameraZoomInOut.h"

namespace cameratest {
namespace {

constexpr glm::vec3 REST{0.0f, 3.0f, -10.0f};

// A zoom controller on the main camera with round timings. At 60 frames a second moveTime is 90
// frames and zoomInWaitTime 150; the two-second curve takes 120 frames closing in but 80 pulling
// back, which runs 1.5 times as fast.
class ZoomTest : public CameraTest {
protected:
    ZoomTest() {
        engine::GameObject& eye = MakeCamera("Main Camera", REST, CameraRole::Main);
        camera = eye.GetComponent<engine::Camera>();
        zoom = eye.AddComponent<CameraZoomInOut>();
        zoom->inOutTime = 2.0f;
        zoom->animationCurve = engine::AnimationCurve::Linear();
        zoom->orthographicSizeIn = 4.0f;
        zoom->orthographicSizeOut = 8.0f;
        zoom->zoomInWaitTime = 2.5f;
        zoom->moveTime = 1.5f;
        // The event is static and shared by all controllers; ended counts how often it fires.
        CameraZoomInOut::onZoomOutEnded.Subscribe([this] { ++ended; });
        Frames(1);  // Start takes the resting height and the main camera
    }
    // The subscriber holds this fixture's address, so it must be removed before the fixture goes
    // away, or a later test would call into a dead object.
    ~ZoomTest() override { CameraZoomInOut::onZoomOutEnded.Clear(); }

    glm::vec3 Position() const { return zoom->transform().position(); }

    engine::Camera* camera = nullptr;
    CameraZoomInOut* zoom = nullptr;
    int ended = 0;
};

TEST_F(ZoomTest, OpeningJumpsToTheCharacterGlidesBackStopsWhenDisabledAndOpensPlayOnTime) {
    zoom->Init({1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(Near(Position(), {1.0f, 3.0f, -10.0f}));  // two above the character, z kept
    EXPECT_FLOAT_EQ(camera->orthographicSize, CameraZoomInOut::INIT_ORTHOGRAPHIC_SIZE);

    Frames(30);
    EXPECT_TRUE(Near(Position(), {1.0f, 3.0f, -10.0f}));
    zoom->ZoomOut();
    Frames(60);
    // One second in, the pull-back is three quarters done: 1.5 times the
    // pace of a two-second curve.
    EXPECT_TRUE(Near(Position(), {0.25f, 3.0f, -10.0f}, 1e-3f));
    // Three quarters of the way from orthographicSizeIn 4 to orthographicSizeOut 8 is 7.
    EXPECT_NEAR(camera->orthographicSize, 7.0f, 1e-3);
    zoom->SetEnabled(false);

    const glm::vec3 stopped = Position();
    // This makes 87 frames since ZoomOut, or 1.45 s, just short of moveTime. Disabling stops the
    // blending but not the timer, which still has to end the glide.
    Frames(27);
    EXPECT_TRUE(Near(Position(), stopped));
    EXPECT_NEAR(camera->orthographicSize, 7.0f, 1e-3);
    EXPECT_EQ(ended, 0);

    Frames(4);  // moveTime has passed since the glide began
    EXPECT_TRUE(Near(Position(), REST));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(zoom->zoom);
    EXPECT_FALSE(zoom->zoomOut);

    // Two more seconds show that the event does not fire a second time.
    Frames(120);
    EXPECT_EQ(ended, 1);
}

// The two flags end apart: zoomOut drops when the curve arrives after 80 frames, while zoom holds
// until moveTime. Frame 81 lies between the two, and frame 92 is past 1.5 s.
TEST_F(ZoomTest, PullBackArrivesWithTheCurveAndOpensPlayAfterItsHold) {
    zoom->Init({-4.0f, 0.0f, 0.0f});
    zoom->ZoomOut();
    Frames(81);  // the curve is done after 80 frames
    EXPECT_TRUE(Near(Position(), REST));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f);
    EXPECT_FALSE(zoom->zoomOut);
    EXPECT_TRUE(zoom->zoom);
    EXPECT_EQ(ended, 0);
    Frames(11);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(zoom->zoom);
}

TEST_F(ZoomTest, TheOpeningOfACharacterNearTheEdgeNeverLooksPastTheRestingView) {
    const float aspect = camera->HalfWidth() / camera->orthographicSize;
    const float restHalfWidth = zoom->orthographicSizeOut * aspect;
    // The current view must lie within the resting view on both axes, with a small allowance for
    // rounding.
    const auto inside = [&] {
        const glm::vec3 p = Position();
        return std::abs(p.x) + camera->HalfWidth() <= restHalfWidth + 1e-4f &&
               std::abs(p.y - REST.y) + camera->orthographicSize <=
                   zoom->orthographicSizeOut + 1e-4f;
    };
    struct Case {
        const char* name;
        glm::vec3 character;
    };
    // Two above a character at y = -6 would be -4, yet the resting view ends at 3 - 8 = -5, so
    // Init has to hold the camera higher. The other case does the same at the top right.
    const Case cases[] = {{"left low corner", {-4.5f, -6.0f, 0.0f}},
                          {"right high corner", {4.5f, 9.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zoom->Init(c.character);
        EXPECT_TRUE(inside()) << Position().x << ", " << Position().y;
        // As close to the character as the resting view allows.
        EXPECT_NEAR(std::abs(Position().x) + camera->HalfWidth(), restHalfWidth, 1e-4f);
        zoom->ZoomOut();
        // 100 frames outlast the 90 of moveTime, so the glide is over before the next case calls
        // Init on the same controller.
        for (int frame = 0; frame < 100; ++frame) {
            Frames(1);
            EXPECT_TRUE(inside()) << "frame " << frame;
        }
        EXPECT_TRUE(Near(Position(), REST));
    }
}

// Both Init and EndZoomOut must act on the camera handed over, leaving the main camera's size at
// the 9.6 it had.
TEST_F(ZoomTest, InitCanHandOverAnotherCamera) {
    engine::GameObject& effectEye =
        MakeCamera("Effect Camera", {0.0f, 0.0f, -10.0f}, CameraRole::Other);
    auto* effect = effectEye.GetComponent<engine::Camera>();
    zoom->Init({0.0f, 0.0f, 0.0f}, effect);
    EXPECT_FLOAT_EQ(effect->orthographicSize, 5.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9.6f);
    zoom->EndZoomOut();
    EXPECT_FLOAT_EQ(effect->orthographicSize, 8.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9.6f);
}

// Ten frames in, the glide is far from done; EndZoomOut must place the camera, set the size and
// fire the event within the call.
TEST_F(ZoomTest, EndZoomOutEndsTheGlideAtOnce) {
    zoom->Init({3.0f, 1.0f, 0.0f});
    zoom->ZoomOut();
    Frames(10);
    zoom->EndZoomOut();
    EXPECT_TRUE(Near(Position(), REST));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f);
    EXPECT_EQ(ended, 1);
    Frames(5);
    EXPECT_TRUE(Near(Position(), REST));  // no blending once ended
}

// Movement and size run on separate clocks: the move takes moveTime, the size inOutTime. After 60
// frames the size is halfway from 8 to 4, which is 6.
TEST_F(ZoomTest, CloseUpMovesLinearlyZoomsInThenPullsBackAfterTheWait) {
    zoom->ZoomIn({2.0f, 2.0f, 0.0f});  // target (2, 4, -10)
    Frames(45);
    EXPECT_TRUE(Near(Position(), {1.0f, 3.5f, -10.0f}, 1e-3f));  // half of moveTime, linear
    Frames(15);
    EXPECT_NEAR(camera->orthographicSize, 6.0f, 1e-3);  // half of the curve
    Frames(62);
    EXPECT_TRUE(Near(Position(), {2.0f, 4.0f, -10.0f}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
    EXPECT_FALSE(zoom->zoomIn);
    EXPECT_FALSE(zoom->zoomOut);

    // Frame 148 is 2.47 s, still before the wait ends; four more frames reach 2.53 s.
    Frames(26);  // 2.5 s after the close-up began it pulls back
    EXPECT_FALSE(zoom->zoomOut);
    Frames(4);
    EXPECT_TRUE(zoom->zoomOut);
    EXPECT_TRUE(Near(zoom->zoomOutStartPos, {2.0f, 4.0f, -10.0f}, 1e-3f));
    // Long enough for the pull-back's own 1.5 s, after which the event fires just as it does for
    // the opening.
    Frames(92);
    EXPECT_TRUE(Near(Position(), REST));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace cameratest
