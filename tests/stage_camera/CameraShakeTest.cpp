// Camera shakes about the resting place, alone and side by side.

#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "stage/CameraShake.h"

namespace cameratest {
namespace {

constexpr glm::vec3 ORIGIN{1.0f, 2.0f, -10.0f};

class ShakeTest : public CameraTest {
protected:
    // The seed fixes the random offsets, so each test sees the same shake on every run.
    ShakeTest() {
        engine::GameObject& eye = MakeCamera("Main Camera", ORIGIN, CameraRole::Main);
        shake = eye.AddComponent<CameraShake>();
        shake->amount = 0.5f;
        shake->amountBomb = 2.0f;
        scene().random().Seed(3);
        Frames(1);  // Start takes the resting place
    }

    float Offset() const { return glm::length(shake->transform().localPosition() - ORIGIN); }

    CameraShake* shake = nullptr;
};

// The offset is checked before a frame runs, so Shake itself has to move the camera. Depth must
// not change, and the next frame restores the resting place exactly.
TEST_F(ShakeTest, ZeroDurationMovesForOneFrameAndPutsTheCameraBack) {
    shake->duration = 0.0f;
    shake->Shake(ShakeType::Hit);
    EXPECT_GT(Offset(), 0.0f);
    EXPECT_LE(Offset(), 0.5f);
    EXPECT_FLOAT_EQ(shake->transform().localPosition().z, ORIGIN.z);
    Frames(1);
    EXPECT_EQ(shake->transform().localPosition(), ORIGIN);
    Frames(3);
    EXPECT_EQ(shake->transform().localPosition(), ORIGIN);
}

TEST_F(ShakeTest, BombsShakeWiderThanHits) {
    shake->duration = 0.5f;
    shake->Shake(ShakeType::Bomb);
    float widest = 0.0f;
    for (int frame = 0; frame < 25; ++frame) {
        ASSERT_LE(Offset(), 2.0f);
        widest = std::max(widest, Offset());
        Frames(1);
    }
    // Going beyond 0.5, the limit for hits, proves that the bomb amount was used.
    EXPECT_GT(widest, 0.5f);
}

TEST_F(ShakeTest, OverlappingShakesKeepShakingUntilTheLastEnds) {
    shake->duration = 0.1f;  // 6 or 7 frames each
    shake->Shake(ShakeType::Hit);
    Frames(4);
    shake->Shake(ShakeType::Hit);
    // The first ends around frame 7; the second runs on to about frame 11.
    glm::vec3 previous = shake->transform().localPosition();
    // Covers frames 5 to 9 after the first shake began. The first shake ends within them and must
    // not put the camera back while the second still runs.
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        const glm::vec3 now = shake->transform().localPosition();
        EXPECT_NE(now, ORIGIN) << frame;
        EXPECT_NE(now, previous) << frame;
        previous = now;
    }
    // Reaches frame 13, past the end of the second shake.
    Frames(4);
    EXPECT_EQ(shake->transform().localPosition(), ORIGIN);
}

}  // namespace
}  // namespace cameratest
