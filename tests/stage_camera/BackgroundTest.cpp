// The scrolling background layers and the slider that sets their speeds,
// loaded from a prefab as the scene authors them.

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineFixture.h"
#include "engine/TempDataFolder.h"
#include "platform/log/Log.h"
#include "platform/ui/Slider.h"
#include "stage/BackgroundScroll.h"
#include "stage/BackgroundSlider.h"

namespace cameratest {
namespace {

class BackgroundTest : public enginetest::EngineTest, public ::testing::Test {};

// Speed is a distance per frame here: -0.25 takes four frames to cover the tile of 1. The fifth
// would reach -1.25, and one tile back gives -0.25. The first frame already expects -0.25, so the
// authored x of 7 is not a starting offset, while y and z must stay as they were.
TEST_F(BackgroundTest, LayerSlidesLeftAndJumpsBackAfterAWholeTile) {
    engine::GameObject& layer = scene().CreateObject("Layer");
    layer.transform().SetLocalPosition({7.0f, 2.0f, 3.0f});
    auto* scroll = layer.AddComponent<BackgroundScroll>();
    scroll->speed = -0.25f;
    scroll->tileSize = 1.0f;
    // Exactly one tile left is kept; past it the layer jumps back a tile.
    const float expected[] = {-0.25f, -0.5f, -0.75f, -1.0f, -0.25f, -0.5f};
    // These values are exact in binary floats, which is why the position can be compared with
    // plain equality.
    for (const float x : expected) {
        Frames(1);
        EXPECT_EQ(layer.transform().localPosition(), glm::vec3(x, 2.0f, 3.0f));
    }
}

// Six frames of 0.5 end at 3, three whole tiles out, with no jump back on the way.
TEST_F(BackgroundTest, LayerMovingRightNeverWraps) {
    engine::GameObject& layer = scene().CreateObject("Layer");
    auto* scroll = layer.AddComponent<BackgroundScroll>();
    scroll->speed = 0.5f;
    scroll->tileSize = 1.0f;
    Frames(6);
    EXPECT_FLOAT_EQ(layer.transform().localPosition().x, 3.0f);
}

TEST_F(BackgroundTest, PrefabSliderSetsTheFiveLayersSpeedsAsAParallax) {
    enginetest::TempDataFolder data("glimrath-background");
    std::string layers;
    // Tile sizes run from 10 to 50, so the 30 read from Layer3 below shows that each child kept
    // its own values.
    for (int i = 1; i <= 5; ++i) {
        layers += std::string(i > 1 ? "," : "") + R"({"name": "Layer)" + std::to_string(i) +
                  R"(", "components": [{"type": "BackgroundScroll", "speed": -0.01, "tileSize": )" +
                  std::to_string(10 * i) + "}]}";
    }
    // "Slider" and "slider" are two component types told apart by case alone. The path "." points
    // at the object itself, the other paths at children by name.
    data.WritePrefab("Background", R"({"name": "Background",
      "components": [{"type": "Slider", "maxValue": 10},
                     {"type": "slider", "mySlider": ".", "myBackgroundScroll1": "Layer1",
                      "myBackgroundScroll2": "Layer2", "myBackgroundScroll3": "Layer3",
                      "myBackgroundScroll4": "Layer4", "myBackgroundScroll5": "Layer5"}],
      "children": [)" + layers + "]}");
    auto background = engine::Instantiate(scene(), "Prefab/Background");
    ASSERT_TRUE(background) << background.error().message;
    auto* layer3 = (*background)->Find("Layer3")->GetComponent<BackgroundScroll>();
    EXPECT_FLOAT_EQ(layer3->speed, -0.01f);
    EXPECT_FLOAT_EQ(layer3->tileSize, 30.0f);
    Frames(1);  // the slider starts listening

    // The capture has to be in place before SetValue, since the change is logged during that call.
    engine::log::Capture log;
    (*background)->GetComponent<engine::Slider>()->SetValue(2.0f);
    for (int i = 1; i <= 5; ++i) {
        auto* layer =
            (*background)->Find("Layer" + std::to_string(i))->GetComponent<BackgroundScroll>();
        // A slider value of 2 gives layer 1 a speed of -0.002 and layer 3 a speed of -0.006.
        EXPECT_NEAR(layer->speed, -0.002f * static_cast<float>(i), 1e-7) << i;
    }
    EXPECT_TRUE(log.Contains("2"));
}

}  // namespace
}  // namespace cameratest
