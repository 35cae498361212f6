// The camera's behaviours as a scene authors them: every scene value read
// from the prefab, and the references taken when they start.

#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "engine/TempDataFolder.h"
#include "platform/assets/Prefab.h"
#include "stage/CameraShake.h"
#include "stage/CameraZoomInOut.h"

namespace cameratest {
namespace {

using CameraPrefabTest = CameraTest;

// Checks in two stages: the authored numbers are there right after Instantiate, while the
// references and the resting place are read only after a frame has run.
TEST_F(CameraPrefabTest, LoadsTheZoomAndShakeValues) {
    enginetest::TempDataFolder data("glimrath-camera");
    data.WritePrefab("MainCamera", R"({"name": "Main Camera", "tag": "MainCamera",
      "transform": {"position": [0, 1.5, -10]},
      "components": [
        {"type": "Camera", "orthographicSize": 12},
        {"type": "CameraZoomInOut", "inOutTime": 1.2, "animationCurve": "EaseInOut",
         "orthographicSizeIn": 4.5, "orthographicSizeOut": 12, "zoomInWaitTime": 0.8,
         "moveTime": 1.6},
        {"type": "CameraShake", "amount": 0.1, "amountBomb": 0.4, "duration": 0.25}]})");
    auto eye = engine::Instantiate(scene(), "Prefab/MainCamera");
    ASSERT_TRUE(eye) << eye.error().message;
    auto* zoom = (*eye)->GetComponent<CameraZoomInOut>();
    auto* shake = (*eye)->GetComponent<CameraShake>();
    ASSERT_TRUE(zoom && shake);
    EXPECT_FLOAT_EQ(zoom->inOutTime, 1.2f);
    // At a quarter of the way smoothstep gives 3 * 0.0625 - 2 * 0.015625 = 0.15625; a linear curve
    // would give 0.25, so this point tells the two apart.
    EXPECT_NEAR(zoom->animationCurve.Evaluate(0.25f), 0.15625f, 1e-4);  // smoothstep
    EXPECT_FLOAT_EQ(zoom->orthographicSizeIn, 4.5f);
    EXPECT_FLOAT_EQ(zoom->orthographicSizeOut, 12.0f);
    EXPECT_FLOAT_EQ(zoom->zoomInWaitTime, 0.8f);
    EXPECT_FLOAT_EQ(zoom->moveTime, 1.6f);
    EXPECT_FLOAT_EQ(shake->amount, 0.1f);
    EXPECT_FLOAT_EQ(shake->amountBomb, 0.4f);
    EXPECT_FLOAT_EQ(shake->duration, 0.25f);

    // Start runs in this frame. It takes the camera and tween target from the object itself, and
    // the resting height, depth and shake origin from the authored position (0, 1.5, -10).
    Frames(1);
    EXPECT_EQ(zoom->camera.Get(), (*eye)->GetComponent<engine::Camera>());
    EXPECT_EQ(zoom->tweenTarget.Get(), *eye);
    EXPECT_FLOAT_EQ(zoom->posY, 1.5f);
    EXPECT_FLOAT_EQ(zoom->posZ, -10.0f);
    EXPECT_EQ(shake->originPos, glm::vec3(0.0f, 1.5f, -10.0f));
}

// A curve name that is not known must fail the whole Instantiate call instead of falling back to
// some default curve.
TEST_F(CameraPrefabTest, UnknownValuesAreLoadErrors) {
    enginetest::TempDataFolder data("glimrath-camera");
    data.WritePrefab("BadCamera", R"({"name": "Camera",
      "components": [{"type": "CameraZoomInOut", "animationCurve": "Wobbly"}]})");
    EXPECT_FALSE(engine::Instantiate(scene(), "Prefab/BadCamera"));
}

}  // namespace
}  // namespace cameratest
