/*
 * Checks where widgets land, first with the bare layout arithmetic of PlaceInParent, then through
 * nested transforms, the canvas scale and the main camera. Points pass from a widget's own space,
 * measured from its pivot, to the canvas and from there to the screen or the world, and several
 * tests go back again to show that the two directions agree. Canvas and screen y grow downwards
 * and world y grows upwards, which decides the signs in the expected numbers.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiConvert.h"

namespace uitest {
namespace {

using engine::RectLayout;
using engine::UiRect;

struct LayoutCase {
    const char* what;
    RectLayout layout;
    glm::vec2 anchoredPosition;
    UiRect expected;  // in the parent's space, whose rectangle is (100, 50) 400×200
};

// GoogleTest finds this by its name and the argument's namespace, and uses it to print the case's
// description instead of the struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.what;
}

class PlaceInParentTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PlaceInParentTest, GivesTheRectangleInTheParent) {
    const LayoutCase& c = GetParam();
    const UiRect parent{{100.0f, 50.0f}, {400.0f, 200.0f}};
    const engine::PlacedRect placed = engine::PlaceInParent(c.layout, parent, c.anchoredPosition);
    // The placed rectangle is relative to its own pivot, so the pivot's place in the parent is
    // added to compare it with the expected one.
    const UiRect inParent{placed.pivotInParent + placed.rect.position, placed.rect.size};
    EXPECT_FLOAT_EQ(inParent.position.x, c.expected.position.x);
    EXPECT_FLOAT_EQ(inParent.position.y, c.expected.position.y);
    EXPECT_FLOAT_EQ(inParent.size.x, c.expected.size.x);
    EXPECT_FLOAT_EQ(inParent.size.y, c.expected.size.y);
    // The pivot is where the layout says on the placed rectangle.
    const glm::vec2 pivot = inParent.PointAt(c.layout.pivot);
    EXPECT_NEAR(pivot.x, placed.pivotInParent.x, 1e-3);
    EXPECT_NEAR(pivot.y, placed.pivotInParent.y, 1e-3);
}

// Each layout lists the lower anchor, the upper anchor, the pivot and a size added to the span
// between the anchors. For the strip at the bottom the span is 400 by 0, so the size is 400 by 60.
// Its pivot (0.5, 1) lies at (100 + 200, 50 + 200) = (300, 250), and stepping back by (200, 60)
// gives (100, 190). A negative size insets: 400 - 40 = 360 wide, 20 from either side.
INSTANTIATE_TEST_SUITE_P(
    Anchors, PlaceInParentTest,
    ::testing::Values(LayoutCase{"centred point anchor, centred pivot",
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40}},
                                 {0, 0},
                                 {{250, 130}, {100, 40}}},
                      LayoutCase{"top-left anchor and pivot, offset",
                                 {{0, 0}, {0, 0}, {0, 0}, {100, 40}},
                                 {10, 20},
                                 {{110, 70}, {100, 40}}},
                      LayoutCase{"bottom-right anchor, pivot at its own bottom right",
                                 {{1, 1}, {1, 1}, {1, 1}, {100, 40}},
                                 {-5, -5},
                                 {{395, 205}, {100, 40}}},
                      LayoutCase{"stretched over the parent",
                                 {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}},
                                 {0, 0},
                                 {{100, 50}, {400, 200}}},
                      LayoutCase{"stretched with a 20 px inset",
                                 {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}},
                                 {0, 0},
                                 {{120, 70}, {360, 160}}},
                      LayoutCase{"stretched across, fixed height at the bottom",
                                 {{0, 1}, {1, 1}, {0.5f, 1}, {0, 60}},
                                 {0, 0},
                                 {{100, 190}, {400, 60}}},
                      LayoutCase{"left half, pivot left, pushed right",
                                 {{0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}},
                                 {30, 0},
                                 {{130, 50}, {200, 200}}},
                      LayoutCase{"off-centre pivot moves the rectangle, not the anchor",
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {100, 40}},
                                 {0, 0},
                                 {{275, 120}, {100, 40}}}));

class RectTransformTest : public UiTest, public ::testing::Test {};

TEST_F(RectTransformTest, NestedRectanglesScaleAndTurnAboutTheirPivots) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::GameObject& panel = Widget(canvas.gameObject(), "Panel", {100, 200}, {400, 300});
    engine::GameObject& badge = Widget(panel, "Badge", {50, 60}, {40, 20});
    EXPECT_EQ(engine::SpaceOf(badge).CanvasBounds(), (UiRect{{150, 260}, {40, 20}}));

    // Scaling the panel about its top-left pivot scales the child's place too.
    panel.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // The panel's corner stays at (100, 200) while the child's offset doubles to (100, 120),
    // giving (200, 320).
    EXPECT_EQ(engine::SpaceOf(badge).CanvasBounds(), (UiRect{{200, 320}, {80, 40}}));

    // A quarter turn counter-clockwise on screen about the centre pivot.
    panel.transform().SetLocalScale(glm::vec3(1.0f));
    // The scale is back at 1 so that the turn is checked alone. Moving the pivot to the centre
    // leaves the anchored position as it was, so the badge's centre now lies at (150, 260), where
    // its corner used to be.
    auto* badgeRect = badge.GetComponent<engine::RectTransform>();
    badgeRect->pivot = glm::vec2(0.5f);
    badge.transform().SetLocalAngleZ(90.0f);
    const UiRect turned = engine::SpaceOf(badge).CanvasBounds();
    EXPECT_NEAR(turned.size.x, 20.0f, 1e-3);
    EXPECT_NEAR(turned.size.y, 40.0f, 1e-3);
    EXPECT_NEAR(turned.center().x, 150.0f, 1e-3);
    EXPECT_NEAR(turned.center().y, 260.0f, 1e-3);
    // The child's right edge now points up on screen.
    const glm::vec2 rightMiddle = engine::SpaceOf(badge).ToCanvas({20.0f, 0.0f});
    // The local point (20, 0) is half the badge's width right of its pivot; after the turn it lies
    // 20 above it, at y = 260 - 20 = 240.
    EXPECT_NEAR(rightMiddle.x, 150.0f, 1e-3);
    EXPECT_NEAR(rightMiddle.y, 240.0f, 1e-3);
}

TEST_F(RectTransformTest, SizeAndCanvasPositionSettersLandWhereAsked) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::GameObject& panel = Widget(canvas.gameObject(), "Panel", {100, 100}, {500, 500});
    panel.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    engine::GameObject& item = Widget(panel, "Item", {0, 0}, {10, 10}, glm::vec2(0.5f));
    auto* rect = item.GetComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 0.0f};
    // The anchors stretch the item over the panel's width of 500, so a width of 300 has to be
    // reached from that span, as 500 - 200, and not stored as it is.
    rect->SetSize({300.0f, 50.0f});
    EXPECT_EQ(rect->rect().size, glm::vec2(300.0f, 50.0f));

    // The panel starts at 100 and is scaled by 2, so canvas x = 640 is 270 in the panel's own
    // units. The item's centred pivot is measured from the middle of the stretched span, 250,
    // which leaves an anchored x of 20.
    rect->SetCanvasPosition({640.0f, 420.0f});
    EXPECT_NEAR(rect->canvasPosition().x, 640.0f, 1e-3);
    EXPECT_NEAR(rect->canvasPosition().y, 420.0f, 1e-3);
    // Through the parent's scale of 2 the anchored position moved half as far.
    EXPECT_NEAR(rect->anchoredPosition().x, (640.0f - 100.0f) / 2.0f - 250.0f, 1e-3);
}

TEST_F(RectTransformTest, CanvasScaleMapsScreenPointsToWidgets) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    canvas.referenceResolution = {540.0f, 960.0f};  // authored at half size
    EXPECT_FLOAT_EQ(canvas.scale(), 2.0f);
    EXPECT_EQ(canvas.size(), glm::vec2(540.0f, 960.0f));
    engine::GameObject& box = Widget(canvas.gameObject(), "Box", {100, 100}, {50, 50});
    auto* rect = box.GetComponent<engine::RectTransform>();
    // At scale 2 the box spans 200 to 300 on screen. The point at 210 is 105 on the canvas and
    // inside; 190 is 95 and just left of it.
    EXPECT_TRUE(engine::ScreenPointInWidget(*rect, {210.0f, 210.0f}));
    EXPECT_FALSE(engine::ScreenPointInWidget(*rect, {190.0f, 210.0f}));
    // Screen (300, 250) is (150, 125) on the canvas, and less the box's corner pivot at (100, 100)
    // that is (50, 25).
    const glm::vec2 local = engine::ScreenToWidget(*rect, {300.0f, 250.0f});
    EXPECT_NEAR(local.x, 50.0f, 1e-3);
    EXPECT_NEAR(local.y, 25.0f, 1e-3);
    const glm::vec2 back = engine::WidgetToScreen(*rect, local);
    EXPECT_NEAR(back.x, 300.0f, 1e-3);
    EXPECT_NEAR(back.y, 250.0f, 1e-3);
}

TEST_F(RectTransformTest, WorldPointsLandOnTheCanvasUnderTheMainCamera) {
    engine::GameObject& eye = scene().CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetLocalPosition({3.0f, 1.0f, -10.0f});
    eye.AddComponent<engine::Camera>();  // 100 reference pixels a world unit
    engine::Camera* camera = engine::Camera::Main(scene());
    ASSERT_NE(camera, nullptr);
    engine::Canvas& canvas = MakeCanvas("Canvas");
    canvas.scaleFactor = 2.0f;

    // One unit right of and two above the camera's centre; y grows up in the world.
    const glm::vec2 onCanvas = engine::WorldToCanvas(*camera, canvas, {4.0f, 3.0f, 0.0f});
    // The camera looks at (3, 1), which is the screen's centre, (540, 960). The point is 100
    // pixels right of it and 200 up, so (640, 760) on screen, and the canvas scale of 2 halves
    // that to (320, 380).
    EXPECT_NEAR(onCanvas.x, (540.0f + 100.0f) / 2.0f, 1e-3);
    EXPECT_NEAR(onCanvas.y, (960.0f - 200.0f) / 2.0f, 1e-3);
    // A canvas point carries no depth, so only x and y are compared on the way back.
    const glm::vec3 back = engine::CanvasToWorld(*camera, canvas, onCanvas);
    EXPECT_NEAR(back.x, 4.0f, 1e-4);
    EXPECT_NEAR(back.y, 3.0f, 1e-4);
}

}  // namespace
}  // namespace uitest
