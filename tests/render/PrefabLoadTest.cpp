/*
 * Loads one prefab document holding many kinds of component and checks that the fields arrive,
 * survive a copy of the spawned object, and fail with a useful message when they are wrong. The
 * fixture writes the pictures, the sound and the document into a temporary data folder before a
 * test body runs, so Instantiate can resolve each path named in the document. Tests then reach a
 * component through Get, by the child's name under the kit's root.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/EngineFixture.h"
#include "platform/assets/Prefab.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace rendertest {
namespace {

using engine::GameObject;

// The asset paths in here must match what the fixture's constructor writes: Image/Dot,
// Image/Minimap and Sound/Beep. A path without its file turns the whole load into an error.
const char* KIT = R"({
  "name": "Kit",
  "children": [
    {"name": "Camera", "tag": "MainCamera",
     "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#8FD3F4", "depth": 1,
                     "cullingMask": 3}]},
    {"name": "MinimapCamera", "components": [{"type": "Camera", "targetTexture": "Image/Minimap", "clear": 1}]},
    {"name": "Screen", "components": [{"type": "SpriteRenderer", "sprite": "Image/Minimap"}]},
    {"name": "Coin", "transform": {"position": [1, 2]},
     "components": [{"type": "SpriteRenderer", "sprite": "Image/Dot", "color": "#FACC15", "flipX": true,
                     "pivot": [0.5, 0], "sortingLayer": 1, "sortingOrder": 3, "pixelsPerUnit": 50}]},
    {"name": "Line",
     "components": [{"type": "LineRenderer", "points": [[0, 0], [1, 1], [2, 0]], "startWidth": 0.3,
                     "endWidth": 0.1, "widthCurve": [0.1, 0.4], "startColor": "#FF0000", "endColor": "#0000FF80",
                     "texture": "Image/Dot", "useWorldSpace": false}]},
    {"name": "Trail", "components": [{"type": "TrailRenderer", "time": 0.3, "startWidth": 0.5, "minVertexDistance": 0.1}]},
    {"name": "Sparks",
     "components": [{"type": "ParticleSystem", "emitting": false, "rate": 5, "lifetime": 2, "gravity": [0, -5],
                     "spread": 360, "startColor": "#F97316", "endColor": "#FDE04700", "texture": "Image/Dot",
                     "maxParticles": 50}]},
    {"name": "Label",
     "components": [{"type": "TextRenderer", "text": "Stage 1", "fontSize": 0.8, "align": 0, "verticalAlign": 2,
                     "color": "#1F2937"}]},
    {"name": "Mesh", "components": [{"type": "MeshRenderer", "texture": "Image/Dot", "color": "#22C55E"}]},
    {"name": "Speaker",
     "components": [{"type": "AudioSource", "clip": "Sound/Beep", "loop": true, "volume": 0.5, "playOnAwake": false}]}
  ]})";

// The data folder is a member and the engine a base class, so the folder is destroyed first:
// assets are cleared and files removed while the engine still exists.
class RenderPrefabTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    RenderPrefabTest() {
        data.WritePicture("Dot", 4, 4, {255, 255, 255, 255});
        // Minimap has no picture file, only this description of its size; the kit uses it both as
        // a camera's target and as a sprite.
        data.WriteFile("Image/Minimap.json", R"({"width": 64, "height": 64})");
        data.WriteSound("Beep", 0.2);
        data.WriteFile("Prefab/Kit.json", KIT);
    }
    template <class T>
    T* Get(GameObject* root, const char* path) {
        // A missing child and a missing component both give null, so one check of the result
        // covers both.
        GameObject* object = root->Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    TempDataFolder data;
};

TEST_F(RenderPrefabTest, EveryComponentLoadsItsFieldsAndSharedAssets) {
    auto kit = engine::Instantiate(scene(), "Prefab/Kit");
    ASSERT_TRUE(kit) << kit.error().message;
    auto* camera = Get<engine::Camera>(*kit, "Camera");
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    // The green byte of #8FD3F4 is 0xD3, or 211, which loads as 211 / 255, about 0.827.
    EXPECT_NEAR(camera->backgroundColor.g, 0xD3 / 255.0, 1e-6);
    EXPECT_EQ(camera->cullingMask, 3);
    // The kit holds two cameras and only this one carries the MainCamera tag.
    EXPECT_EQ(engine::Camera::Main(scene()), camera);
    auto* minimap = Get<engine::Camera>(*kit, "MinimapCamera");
    EXPECT_EQ(minimap->clear, engine::Camera::ClearMode::None);
    // Pointers are compared, not contents: with two separate textures the sprite would never show
    // what the camera draws.
    EXPECT_EQ(Get<engine::SpriteRenderer>(*kit, "Screen")->sprite.asset,
              minimap->targetTexture.asset)
        << "the camera and the sprite share one render target";

    auto* coin = Get<engine::SpriteRenderer>(*kit, "Coin");
    EXPECT_TRUE(coin->flipX);
    EXPECT_EQ(coin->pivot, glm::vec2(0.5f, 0));
    EXPECT_EQ(coin->sortingLayer, 1);
    EXPECT_EQ(coin->sortingOrder, 3);
    EXPECT_EQ(coin->DrawSize(), glm::vec2(0.08f, 0.08f)) << "4 pixels at 50 a unit";

    auto* line = Get<engine::LineRenderer>(*kit, "Line");
    ASSERT_EQ(line->points.size(), 3u);
    EXPECT_EQ(line->points[1], glm::vec3(1, 1, 0));
    // Halfway between the curve's 0.1 and 0.4 lies 0.25, whereas the start and end widths of 0.3
    // and 0.1 would give 0.2.
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.25f) << "the curve overrides start and end widths";
    // The last two digits of #0000FF80 are the alpha: 0x80 is 128, about half opaque.
    EXPECT_NEAR(line->endColor.a, 128 / 255.0, 1e-6);
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_TRUE(line->texture);

    EXPECT_FLOAT_EQ(Get<engine::TrailRenderer>(*kit, "Trail")->minVertexDistance, 0.1f);
    auto* sparks = Get<engine::ParticleSystem>(*kit, "Sparks");
    EXPECT_FALSE(sparks->emitting);
    EXPECT_EQ(sparks->gravity, glm::vec2(0, -5));
    EXPECT_EQ(sparks->maxParticles, 50);
    EXPECT_EQ(sparks->endColor.a, 0.0f);
    auto* label = Get<engine::TextRenderer>(*kit, "Label");
    EXPECT_EQ(label->text, "Stage 1");
    // The document gives alignments as numbers: align 0 must arrive as Left and verticalAlign 2 as
    // Bottom.
    EXPECT_EQ(label->align, engine::HorizontalAlign::Left);
    EXPECT_EQ(label->verticalAlign, engine::VerticalAlign::Bottom);
    EXPECT_TRUE(Get<engine::MeshRenderer>(*kit, "Mesh")->texture);
    auto* speaker = Get<engine::AudioSource>(*kit, "Speaker");
    EXPECT_TRUE(speaker->loop);
    EXPECT_FLOAT_EQ(speaker->volume, 0.5f);
    EXPECT_FALSE(speaker->isPlaying());
    // The length comes from the sound file itself: 1600 frames at the default 8000 a second last
    // 0.2 seconds.
    EXPECT_NEAR(speaker->clipLength(), 0.2f, 1e-4);
}

TEST_F(RenderPrefabTest, ACopyOfASpawnedKitKeepsEveryField) {
    auto kit = engine::Instantiate(scene(), "Prefab/Kit");
    ASSERT_TRUE(kit) << kit.error().message;
    // This overload copies a live object instead of reading a path; the first star opens the
    // result, the second follows the pointer to the kit's root.
    auto copy = engine::Instantiate(**kit);
    ASSERT_TRUE(copy) << copy.error().message;
    auto* coin = Get<engine::SpriteRenderer>(*copy, "Coin");
    // A copy refers to the same loaded texture as its source and does not get one of its own.
    EXPECT_EQ(coin->sprite.asset, Get<engine::SpriteRenderer>(*kit, "Coin")->sprite.asset);
    EXPECT_EQ(coin->sortingOrder, 3);
    // The copied camera must keep drawing into the shared target, or sprites showing that target
    // would miss its picture.
    EXPECT_EQ(Get<engine::Camera>(*copy, "MinimapCamera")->targetTexture.asset,
              Get<engine::Camera>(*kit, "MinimapCamera")->targetTexture.asset);
    EXPECT_EQ(Get<engine::TextRenderer>(*copy, "Label")->verticalAlign,
              engine::VerticalAlign::Bottom);
    EXPECT_EQ(Get<engine::LineRenderer>(*copy, "Line")->widthCurve,
              (std::vector<float>{0.1f, 0.4f}));
    EXPECT_EQ(Get<engine::AudioSource>(*copy, "Speaker")->clip.path, "Sound/Beep");
}

TEST_F(RenderPrefabTest, MissingAssetsAndBadValuesAreLoadErrorsNamingTheFileAndPath) {
    struct Case {
        const char* document;
        // Text that must occur somewhere in the message. The missing assets spell out file, path
        // and reason; the colour and points cases ask just for the path to the bad value.
        const char* expected;
    };
    const Case cases[] = {
        {R"({"components": [{"type": "SpriteRenderer", "sprite": "Image/Gone"}]})",
         "Prefab/Bad.json: /components/0/sprite: Image/Gone.png: no such picture file"},
        {R"({"components": [{"type": "AudioSource", "clip": "Sound/Gone"}]})",
         "Prefab/Bad.json: /components/0/clip: Sound/Gone.wav: no such sound file"},
        {R"({"components": [{"type": "SpriteRenderer", "color": "yellow"}]})",
         "/components/0/color"},
        {R"({"components": [{"type": "LineRenderer", "points": [[0, 0], "up"]}]})",
         "/components/0/points"},
        {R"({"components": [{"type": "Camera", "orthographicSize": "big"}]})",
         "/components/0/orthographicSize: expected a number"},
    };
    for (const Case& c : cases) {
        data.WriteFile("Prefab/Bad.json", c.document);
        // The cases all reuse the name Prefab/Bad, so the database is emptied to keep a document
        // loaded for one case from answering for the next.
        engine::AssetDatabase::Get().Clear();
        auto loaded = engine::Instantiate(scene(), "Prefab/Bad");
        // A bad field fails the whole load; no object with that field left at its default comes
        // back.
        ASSERT_FALSE(loaded) << c.document;
        EXPECT_NE(loaded.error().message.find(c.expected), std::string::npos)
            << loaded.error().message;
    }
}

}  // namespace
}  // namespace rendertest
