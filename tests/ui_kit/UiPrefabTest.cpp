/*
 * Loads a whole popup layout from JSON and checks that its widgets, references, transition and
 * clip arrive working, then that it copies, fails and draws as expected. The fixture writes the
 * layout and its clip into a temporary data folder, and the tests instantiate them by asset path.
 * The first test goes from loaded fields to live behaviour, with taps and frames run through
 * UiTest. The last one sends the same layout through the overlay and renderer into a recording
 * backend and reads the draws back. Expected positions rest on a 1080 by 1920 reference canvas.
 */
#include <gtest/gtest.h>

#include "TempDataFolder.h"
#include "UiFixture.h"
#include "platform/animation/Animation.h"
#include "platform/animation/ObjectProperty.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/transition/TweenSet.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "platform/ui/UiOverlay.h"

namespace uitest {
namespace {

using engine::GameObject;

// A popup layout as content writes one: a panel with a title, a pill button
// with its shade, a volume slider and a list, a transition and a clip.
const char* POPUP = R"({
  "name": "UIPopup",
  "components": [{"type": "Canvas", "sortOrder": 10}, {"type": "CanvasGroup"},
                 {"type": "TweenSet", "transitions": [
                   {"name": "Popup_In", "kind": "Scale", "from": [0.8, 0.8], "useFrom": true, "to": [1, 1],
                    "seconds": 0.2, "ease": "OutBack", "timeMode": "Real"}]},
                 {"type": "Animation", "clips": ["Animation/Popup_Glow"]}],
  "children": [
    {"name": "Panel",
     "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [900, 1200]},
                    {"type": "Image", "sprite": "Image/UI/Panel", "imageType": "Sliced", "border": [24, 24, 24, 24],
                     "color": "#FFFFFFF5"}],
     "children": [
       {"name": "Title",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                        "sizeDelta": [0, 120]},
                       {"type": "Text", "text": "Settings", "fontSize": 64, "alignment": "UpperCenter",
                        "color": "#1F2937", "raycastTarget": false}]},
       {"name": "Close", "transform": {"position": [0, 400]},
        "components": [{"type": "RectTransform", "sizeDelta": [400, 140]},
                       {"type": "Button", "handler": "Close_OnClick", "targetGraphic": "Panel/Close/Face",
                        "content": "Panel/Close/Face", "shade": "Panel/Close/Shade", "pressedOffset": 6}],
        "children": [
          {"name": "Shade", "transform": {"position": [0, 6]},
           "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                          {"type": "Image", "color": "#15803D"}]},
          {"name": "Face",
           "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                          {"type": "Image", "color": "#22C55E"}]}]},
       {"name": "Volume", "transform": {"position": [0, 100]},
        "components": [{"type": "RectTransform", "sizeDelta": [600, 60]}, {"type": "Image"},
                       {"type": "Slider", "value": 0.25, "fillRect": "Panel/Volume/Fill"}],
        "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                                       "sizeDelta": [0, 0]},
                                                      {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal"}]}]},
       {"name": "List", "transform": {"position": [0, -200]},
        "components": [{"type": "RectTransform", "sizeDelta": [800, 300]}, {"type": "Image"}, {"type": "Mask"},
                       {"type": "ScrollList", "content": "Panel/List/Content", "direction": "Vertical"}],
        "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                                          "anchorMax": [1, 0], "pivot": [0.5, 0],
                                                          "sizeDelta": [0, 900]}]}]}]}]
})";

// The track's path starts at the object that holds the Animation component, here the popup's root.
// Alpha falls from 1 to 0.5 over the first half second of a one second loop.
const char* GLOW = R"({"length": 1, "loop": true,
  "tracks": [{"path": "Panel/Title", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0.5}]}]})";

class UiPrefabTest : public UiTest, public ::testing::Test {
protected:
    // Both files are on disk before a test body runs, since the layout refers to the clip by its
    // path. The clip is then played by the last part of that path, Popup_Glow.
    UiPrefabTest() {
        data.Write("Prefab/UI/Popup", POPUP);
        data.Write("Animation/Popup_Glow", GLOW);
    }
    // The folder takes its name from the running test's suite, so this has to be built while a
    // test is current, as a fixture member is.
    TempDataFolder data;
};

TEST_F(UiPrefabTest, ALayoutLoadsWithItsWidgetsWiredTogether) {
    auto popup = engine::Instantiate(scene(), "Prefab/UI/Popup");
    // Instantiate hands back either the object or an error. Stopping here prints the loader's
    // message and keeps the code below from reading a popup that is not there.
    ASSERT_TRUE(popup) << popup.error().message;
    GameObject& root = **popup;
    EXPECT_EQ(root.GetComponent<engine::Canvas>()->sortOrder, 10);

    auto* panel = engine::FindWidget<engine::Image>(root, "Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->type, engine::ImageType::Sliced);
    EXPECT_EQ(panel->sprite.path, "Image/UI/Panel");
    EXPECT_TRUE(panel->sprite);
    // The last two digits of #FFFFFFF5 are the alpha: 0xF5 is 245, and 245 / 255 is about 0.961.
    EXPECT_NEAR(panel->color.a, 0xF5 / 255.0f, 1e-4);
    // Centred anchors put the 900 by 1200 panel at (1080 - 900) / 2 = 90 and (1920 - 1200) / 2 =
    // 360.
    EXPECT_TRUE(
        RectNear(engine::SpaceOf(panel->gameObject()).CanvasBounds(), {{90, 360}, {900, 1200}}));

    auto* title = engine::FindWidget<engine::Text>(root, "Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->alignment, engine::TextAnchor::UpperCenter);
    // The title's anchors span the panel's width, so its sizeDelta of 0 means the full 900 pixels,
    // while its height is the plain 120. Its pivot on the top edge keeps it flush with the panel's
    // top.
    EXPECT_TRUE(
        RectNear(engine::SpaceOf(title->gameObject()).CanvasBounds(), {{90, 360}, {900, 120}}));

    auto* slider = engine::FindWidget<engine::Slider>(root, "Panel/Volume");
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(engine::FindWidget<engine::Image>(root, "Panel/Volume/Fill")->fillAmount, 0.25f)
        << "a filled image shows the loaded value";
    // The layout gives this reference as a path from the popup's root, and it has to resolve to
    // the very component on Content.
    EXPECT_EQ(engine::FindWidget<engine::ScrollList>(root, "Panel/List")->content.Get(),
              engine::FindWidget<engine::RectTransform>(root, "Panel/List/Content"));

    // The code binds the handler the layout names, and a tap on the face clicks.
    int closed = 0;
    // BindHandler returns how many buttons name the handler, so a name the layout does not use
    // shows as 0 and not as an error.
    EXPECT_EQ(engine::BindHandler(root, "Close_OnClick", [&] { ++closed; }), 1);
    EXPECT_EQ(engine::BindHandler(root, "Missing_OnClick", [&] { ++closed; }), 0);
    const glm::vec2 closeCentre(540, 960 + 400);
    Down(closeCentre);
    // The button sits on Close, but its content is Face: the press moves Face down by the
    // pressedOffset of 6 and hides Shade.
    EXPECT_FLOAT_EQ(root.Find("Panel/Close/Face")->transform().localPosition().y, 6.0f);
    EXPECT_FALSE(root.Find("Panel/Close/Shade")->activeSelf());
    Up(closeCentre);
    EXPECT_EQ(closed, 1);

    // The authored transition starts from 0.8 at once and ends on 1.
    ASSERT_TRUE(root.GetComponent<engine::TweenSet>()->Play("Popup_In"));
    // No frame has run since Play, so the authored "from" value must be applied by Play itself.
    EXPECT_FLOAT_EQ(root.transform().localScale().x, 0.8f);
    // At 60 frames a second this is a third of a second, past the transition's 0.2. OutBack
    // overshoots its target on the way, so the scale is compared only once the motion is over.
    Frames(20);
    EXPECT_FLOAT_EQ(root.transform().localScale().x, 1.0f);

    ASSERT_TRUE(root.GetComponent<engine::Animation>()->Play("Popup_Glow"));
    Frames(15);  // a quarter second into the clip: half way down
    EXPECT_NEAR(engine::ReadProperty(*root.Find("Panel/Title"), engine::AnimatedProperty::Alpha).x,
                0.75f, 0.01f);
}

TEST_F(UiPrefabTest, ACopyOfALayoutKeepsItsFields) {
    auto popup = engine::Instantiate(scene(), "Prefab/UI/Popup");
    ASSERT_TRUE(popup) << popup.error().message;
    // This overload copies a live object instead of loading an asset, so what is checked below has
    // to survive the copy and not a second parse.
    auto copy = engine::Instantiate(**popup);
    ASSERT_TRUE(copy) << copy.error().message;
    auto* fill = engine::FindWidget<engine::Image>(**copy, "Panel/Volume/Fill");
    EXPECT_EQ(fill->type, engine::ImageType::Filled);
    auto* button = engine::FindWidget<engine::Button>(**copy, "Panel/Close");
    EXPECT_EQ(button->handler, "Close_OnClick");
    // If the reference were copied as it stood, the copy's button would hide the shade of the
    // first popup.
    EXPECT_EQ(button->shade.Get(), (*copy)->Find("Panel/Close/Shade"))
        << "references point into the copy";
    const auto& spec = (*copy)->GetComponent<engine::TweenSet>()->transitions.at(0);
    EXPECT_EQ(spec.ease, engine::Ease::OutBack);
    EXPECT_EQ(spec.timeMode, engine::TimeMode::Real);
}

TEST_F(UiPrefabTest, BadNamesAreLoadErrorsThatSayWhere) {
    // The whole message is compared: the file, then the path to the bad field with indexes counted
    // from 0, then the rejected name and the accepted ones.
    EXPECT_EQ(data.LoadError(scene(), "Prefab/UI/Bad", R"({"name": "Bad", "children": [
                  {"name": "Bar", "components": [{"type": "Image", "fillMethod": "Diagonal"}]}]})"),
              "Prefab/UI/Bad.json: /children/0/components/0/fillMethod: \"Diagonal\" is not one of "
              "Horizontal, "
              "Vertical, Radial360");
}

TEST_F(UiPrefabTest, TheOverlayDrawsCanvasesInOrderWithMasksAsClips) {
    auto popup = engine::Instantiate(scene(), "Prefab/UI/Popup");
    ASSERT_TRUE(popup) << popup.error().message;
    engine::NullRenderBackend backend({540, 960});  // a half-size window
    engine::Renderer renderer(backend);
    // The overlay is not passed to the renderer, but it has to stay alive for as long as
    // DrawOverlays is called below.
    const engine::UiOverlay overlay(scene());
    renderer.DrawOverlays();
    renderer.Flush();

    // The panel is the first thing drawn, nine-sliced, at half the reference size.
    ASSERT_FALSE(backend.draws().empty());
    const auto& panel = backend.draws().front();
    // Nine slices of four corners each make 36 vertices.
    EXPECT_EQ(panel.vertices.size(), 36u);
    // The panel's corner at (90, 360) on the reference canvas is halved to (45, 180) in this
    // window.
    EXPECT_NEAR(panel.vertices.front().position.x, 45.0f, 1e-3);
    EXPECT_NEAR(panel.vertices.front().position.y, 180.0f, 1e-3);
    EXPECT_FALSE(panel.clip);
    // Nothing of the layout is drawn clipped until something draws inside the list's mask.
    bool clipped = false;
    // The list's own Image shares an object with the Mask and is still drawn unclipped, and
    // Content has no graphic yet.
    for (const auto& draw : backend.draws()) clipped = clipped || draw.clip.has_value();
    EXPECT_FALSE(clipped);

    GameObject& content = *(*popup)->Find("Panel/List/Content");
    // List is the panel's last child and Row the deepest object in it, so Row's draw comes last
    // and can be read from the back of the record.
    auto& row = scene().CreateObject("Row", &content);
    row.AddComponent<engine::Image>();
    // Dropping the earlier draws makes the checks below see this pass alone.
    backend.Forget();
    renderer.DrawOverlays();
    renderer.Flush();
    // The expected clip is the list's rectangle at half size: 140, 610, 800 and 300 become 70,
    // 305, 400 and 150.
    const auto& last = backend.draws().back();
    ASSERT_TRUE(last.clip);
    // The list is 800×300 centred 200 above the middle: (140, 610) in reference pixels.
    EXPECT_EQ(*last.clip, (engine::IntRect{70, 305, 400, 150}));

    // Scrolled wholly out of the list, the row is not drawn at all.
    content.transform().SetLocalPosition({0.0f, 2000.0f, 0.0f});
    backend.Forget();
    renderer.DrawOverlays();
    renderer.Flush();
    // Row was the only thing drawn with a clip, so finding none means that it was skipped, not
    // merely cut to nothing.
    for (const auto& draw : backend.draws()) EXPECT_FALSE(draw.clip);
}

}  // namespace
}  // namespace uitest
