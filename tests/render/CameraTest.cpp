/*
 * Tests how cameras convert points, which one counts as the main one, the order they are drawn in
 * and the layers they draw. Conversion is driven by a table: a row places a camera and pairs a
 * world point with its screen point. World y grows upwards and screen y downwards, which is why
 * the top right corner is at (1080, 0). The other tests add cameras to the engine's scene and
 * query them there.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "platform/render/Camera.h"

namespace rendertest {
namespace {

struct CameraCase {
    const char* name;
    glm::vec2 position;
    float angle;
    // Half the view's height in world units, so smaller values zoom in. At 4.8 the 1920 pixels
    // span 9.6 units, 200 a unit, and world x 1 lands at 540 + 200 = 740.
    float size;
    glm::vec2 world;
    glm::vec2 screen;
};

// The default camera shows 10.8 × 19.2 world units, 100 reference pixels a unit.
const CameraCase CASES[] = {
    {"centre", {0, 0}, 0, 9.6f, {0, 0}, {540, 960}},
    {"top right corner", {0, 0}, 0, 9.6f, {5.4f, 9.6f}, {1080, 0}},
    {"bottom left corner", {0, 0}, 0, 9.6f, {-5.4f, -9.6f}, {0, 1920}},
    {"moved camera", {2, 1}, 0, 9.6f, {2, 1}, {540, 960}},
    {"moved camera, point above", {2, 1}, 0, 9.6f, {2, 2}, {540, 860}},
    {"zoomed in", {0, 0}, 0, 4.8f, {1, 0}, {740, 960}},
    // Turned a quarter to the left, the camera's right points up the world, so what is above it
    // shows on the right.
    {"turned a quarter left", {0, 0}, 90, 9.6f, {0, 1}, {640, 960}},
};

class CameraConversion : public enginetest::EngineTest,
                         public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversion, WorldAndScreenPointsMapBothWays) {
    const CameraCase& c = GetParam();
    engine::GameObject& object = scene().CreateObject("Camera");
    object.transform().SetPosition({c.position, -10});
    object.transform().SetAngleZ(c.angle);
    auto* camera = object.AddComponent<engine::Camera>();
    camera->orthographicSize = c.size;
    const glm::vec2 screen = camera->WorldToScreenPoint({c.world, 0});
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3) << c.name;
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3) << c.name;
    // Starts from the table's screen point and not from the result above, so errors in the two
    // directions cannot cancel out.
    const glm::vec3 world = camera->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-4) << c.name;
    EXPECT_NEAR(world.y, c.world.y, 1e-4) << c.name;
    // The camera stands at z -10, but the point comes back on the plane z = 0.
    EXPECT_EQ(world.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraConversion, ::testing::ValuesIn(CASES));

class CameraTest : public enginetest::EngineTest, public ::testing::Test {};

TEST_F(CameraTest, RenderTargetCamerasMeasureInTexturePixels) {
    auto* camera = scene().CreateObject("Minimap").AddComponent<engine::Camera>();
    camera->targetTexture.asset = engine::Texture::CreateRenderTarget(200, 100);
    // Half the height is 5 units and the texture is twice as wide as high, so half the width is
    // 10. That makes 20 pixels a unit and puts (10, 5) in the top right corner.
    camera->orthographicSize = 5;
    EXPECT_EQ(camera->ScreenSize(), glm::vec2(200, 100));
    EXPECT_FLOAT_EQ(camera->HalfWidth(), 10.0f);
    const glm::vec2 corner = camera->WorldToScreenPoint({10, 5, 0});
    EXPECT_NEAR(corner.x, 200, 1e-3);
    EXPECT_NEAR(corner.y, 0, 1e-3);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstScreenCameraByDepth) {
    auto& a = scene().CreateObject("A");
    auto* front = a.AddComponent<engine::Camera>();
    front->depth = 5;
    auto* target = scene().CreateObject("T").AddComponent<engine::Camera>();
    target->depth = -10;
    target->targetTexture.asset = engine::Texture::CreateRenderTarget(8, 8);
    auto* back = scene().CreateObject("B").AddComponent<engine::Camera>();
    back->depth = 1;
    // The target camera has the lowest depth but draws into a texture, so it is passed over.
    EXPECT_EQ(engine::Camera::Main(scene()), back);
    const auto order = engine::Camera::ActiveCameras(scene());
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], target) << "render targets are drawn before the views that show them";
    EXPECT_EQ(order[1], back);
    EXPECT_EQ(order[2], front);
    // The tag wins although this camera has the higher depth.
    a.SetTag("MainCamera");
    EXPECT_EQ(engine::Camera::Main(scene()), front);
    // One camera goes by its object and the other by its component; the render-target camera left
    // over does not stand in for them.
    back->gameObject().SetActive(false);
    front->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(scene()), nullptr);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    auto* camera = scene().CreateObject("C").AddComponent<engine::Camera>();
    camera->cullingMask = (1 << 0) | (1 << 5);
    EXPECT_TRUE(camera->DrawsLayer(0));
    EXPECT_TRUE(camera->DrawsLayer(5));
    EXPECT_FALSE(camera->DrawsLayer(4));
    EXPECT_FALSE(camera->DrawsLayer(40));
    // -1 sets all the bits, the sign bit for layer 31 included.
    camera->cullingMask = -1;
    EXPECT_TRUE(camera->DrawsLayer(31));
}

}  // namespace
}  // namespace rendertest
