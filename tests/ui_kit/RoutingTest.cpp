/*
 * Checks which graphic lies under a canvas point and where the router then sends a pointer's
 * presses, drags and releases. The first two tests build canvases and ask RaycastAll directly
 * through TopAt, with no frame run in between. The others send scripted events through UiTest, one
 * event per frame, and read the outcome from a Button's state, from the list of world events or
 * from a Probe's log. The router remembers each pointer between calls, so the order of Down,
 * MoveTo and Up within a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PointerHandler.h"

namespace uitest {
namespace {

using engine::GameObject;

// Records what the router hands it.
class Probe : public engine::Component, public engine::PointerHandler {
public:
    // With these defaults a probe behaves like a plain button: it takes presses and leaves drags
    // to an ancestor. A test flips both flags to get a scrolling container instead.
    bool press = true;
    bool drag = false;
    std::vector<std::string> log;

    bool AcceptsPress() const override { return press; }
    bool AcceptsDrag() const override { return drag; }
    void OnPointerDown(const engine::PointerEventData&) override { log.emplace_back("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { log.emplace_back("up"); }
    void OnPointerClick(const engine::PointerEventData&) override { log.emplace_back("click"); }
    void OnBeginDrag(const engine::PointerEventData&) override { log.emplace_back("begin"); }
    void OnDrag(const engine::PointerEventData& e) override {
        // Only the horizontal step is logged, cut to a whole number, so a test can compare exact
        // strings such as "drag 35".
        log.push_back("drag " + std::to_string(int(e.delta.x)));
    }
    void OnEndDrag(const engine::PointerEventData&) override { log.emplace_back("end"); }
};

class RoutingTest : public UiTest, public ::testing::Test {
protected:
    // Hits come front to back, so the first is the graphic a pointer would reach. A point with
    // nothing under it gives "", so a miss shows up as a readable mismatch and not as a read from
    // an empty list.
    std::string TopAt(glm::vec2 p) {
        const auto hits = engine::RaycastAll(scene(), p);
        return hits.empty() ? "" : hits.front().graphic->gameObject().name();
    }
};

TEST_F(RoutingTest, TheTopMostGraphicIsHitFirst) {
    engine::Canvas& low = MakeCanvas("Low", 0);
    engine::Canvas& high = MakeCanvas("High", 5);
    // Made after the higher canvas, so only the sort order puts it below.
    engine::Canvas& lowest = MakeCanvas("Lowest", -1);
    ImageWidget(lowest.gameObject(), "Backdrop", {0, 0}, {1080, 1920});
    // In canvas pixels Panel spans 100 to 500 on both axes and Child, placed from Panel's corner,
    // 150 to 250; LaterSibling spans 300 to 800 and Popup 700 to 900. The points below are chosen
    // by which of these overlap there: (450, 450), for one, lies in both Panel and LaterSibling.
    engine::Image& panel = ImageWidget(low.gameObject(), "Panel", {100, 100}, {400, 400});
    engine::Image& child = ImageWidget(panel.gameObject(), "Child", {50, 50}, {100, 100});
    ImageWidget(low.gameObject(), "LaterSibling", {300, 300}, {500, 500});
    ImageWidget(high.gameObject(), "Popup", {700, 700}, {200, 200});

    EXPECT_EQ(TopAt({200, 200}), "Child") << "a child is over its parent";
    EXPECT_EQ(TopAt({120, 120}), "Panel");
    EXPECT_EQ(TopAt({450, 450}), "LaterSibling") << "a later sibling is over an earlier one";
    EXPECT_EQ(TopAt({750, 750}), "Popup") << "a higher canvas is over a lower one";
    EXPECT_EQ(TopAt({1000, 100}), "Backdrop");
    EXPECT_EQ(engine::RaycastAll(scene(), {750, 750}).size(), 3u)
        << "popup, later sibling, backdrop";
    engine::Canvas& sameOrder = MakeCanvas("SameOrder", 0);
    // Badge covers 110 to 130, over the spot where Panel was on top a moment ago.
    ImageWidget(sameOrder.gameObject(), "Badge", {110, 110}, {20, 20});
    EXPECT_EQ(TopAt({120, 120}), "Badge")
        << "of two canvases with one sort order, the later is on top";
    sameOrder.gameObject().SetActive(false);

    child.raycastTarget = false;
    EXPECT_EQ(TopAt({200, 200}), "Panel")
        << "a graphic that is no raycast target is passed through";
    // The group sits on the canvas object and not on Popup, so this also shows that its setting
    // reaches the graphics below it.
    high.gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(TopAt({750, 750}), "LaterSibling")
        << "a group that does not block lets pointers through";
    // Panel ends at 500, so with LaterSibling gone as well only Backdrop is left at (750, 750).
    low.gameObject().Find("LaterSibling")->SetActive(false);
    EXPECT_EQ(TopAt({750, 750}), "Backdrop") << "hidden widgets are not hit";
}

TEST_F(RoutingTest, MasksClipHitsToTheirRectangle) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    ImageWidget(canvas.gameObject(), "Below", {0, 0}, {1080, 1920});
    GameObject& viewport = Widget(canvas.gameObject(), "Viewport", {100, 100}, {300, 300});
    // Viewport carries the mask but no graphic. It spans y 100 to 400 and Row spans y 350 to 550,
    // so 380 is inside both and 450 inside Row alone.
    viewport.AddComponent<engine::Mask>();
    ImageWidget(viewport, "Row", {0, 250}, {300, 200});  // half of it hangs below the viewport

    EXPECT_EQ(TopAt({200, 380}), "Row");
    EXPECT_EQ(TopAt({200, 450}), "Below") << "the part of the row outside the mask is not hit";
    // Row does reach y 450 once the mask is off, which proves that the mask, and not Row's own
    // size, caused the miss above.
    viewport.GetComponent<engine::Mask>()->SetEnabled(false);
    EXPECT_EQ(TopAt({200, 450}), "Row");
}

TEST_F(RoutingTest, AClickNeedsTheReleaseOverThePressedButton) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    // Play spans x 100 to 400 and y 100 to 250, so x 600 is off the button at the same height.
    engine::Image& face = ImageWidget(canvas.gameObject(), "Play", {100, 100}, {300, 150});
    auto* button = face.gameObject().AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });

    Tap({200, 150});
    EXPECT_EQ(clicks, 1);

    Down({200, 150});
    EXPECT_TRUE(button->isPressed());
    MoveTo({600, 150});
    EXPECT_FALSE(button->isPressed()) << "the pressed look goes when the finger slides off";
    MoveTo({210, 160});
    EXPECT_TRUE(button->isPressed()) << "and comes back when it returns";
    MoveTo({600, 150});
    Up({600, 150});
    EXPECT_EQ(clicks, 1) << "released outside: no click";

    Down({600, 150});
    Up({200, 150});
    EXPECT_EQ(clicks, 1) << "pressed outside, released inside: no click";

    Down({200, 150});
    // Both downs carry the same pointer id, so the router has to close the first press before it
    // starts another; otherwise the button would stay held.
    Down({600, 150});  // the up of the first press was lost
    EXPECT_FALSE(button->isPressed()) << "a lost release still ends the press";
    Up({600, 150});
    EXPECT_EQ(clicks, 1) << "and does not click";

    button->SetInteractable(false);
    Tap({200, 150});
    EXPECT_EQ(clicks, 1) << "a button that is not interactable does not click";
    EXPECT_TRUE(engine::UiInput::WorldEvents().empty())
        << "but it still keeps the press from the world";
}

TEST_F(RoutingTest, PressesThatMissTheUiGoToTheWorld) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    ImageWidget(canvas.gameObject(), "Bar", {0, 0}, {1080, 200});

    Down({500, 100}, 1);
    EXPECT_TRUE(engine::UiInput::PointerOverUi(1));
    EXPECT_TRUE(ui.worldEvents().empty());
    // Bar ends at y 200, so the pointer is far off it here. PointerOverUi answers by where the
    // press began, not by where the pointer is now.
    MoveTo({500, 900}, 1);
    EXPECT_TRUE(ui.worldEvents().empty()) << "a pointer pressed on the UI stays with the UI";
    EXPECT_TRUE(engine::UiInput::PointerOverUi(1));
    Up({500, 900}, 1);

    Down({500, 900}, 2);
    ASSERT_EQ(ui.worldEvents().size(), 1u);
    EXPECT_EQ(ui.worldEvents()[0].id, 2);
    EXPECT_FALSE(engine::UiInput::PointerOverUi(2));
    MoveTo({500, 100}, 2);
    // The list holds the latest frame's events only: the Move has replaced the Down, so the size
    // is 1 again and not 2.
    ASSERT_EQ(ui.worldEvents().size(), 1u) << "a world pointer stays with the world over the UI";
    EXPECT_EQ(ui.worldEvents()[0].type, engine::PointerEvent::Type::Move);
    Up({500, 100}, 2);
    ASSERT_EQ(ui.worldEvents().size(), 1u);
    EXPECT_EQ(ui.worldEvents()[0].type, engine::PointerEvent::Type::Up);
}

TEST_F(RoutingTest, ADragGoesToTheWidgetThatTakesDragsAndEndsThePress) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& listBack = ImageWidget(canvas.gameObject(), "List", {0, 0}, {1080, 1000});
    auto* list = listBack.gameObject().AddComponent<Probe>();
    // The list takes drags only and the cell presses only. The cell is in front, so a drag that
    // starts on it has to climb to the parent to find a taker.
    list->press = false;
    list->drag = true;
    engine::Image& cell = ImageWidget(listBack.gameObject(), "Cell", {100, 100}, {400, 200});
    auto* button = cell.gameObject().AddComponent<Probe>();

    Down({200, 200});
    MoveTo({205, 200});  // under the threshold: still a press
    EXPECT_EQ(button->log, (std::vector<std::string>{"down"}));
    // At 40 pixels from the press the threshold is passed: the cell gets its up and the list its
    // begin. The logged steps add up to 35 + 660 = 695, the way from 205 to 900; the 5 pixels
    // before that are not handed on.
    MoveTo({240, 200});
    MoveTo({900, 200});  // far outside the cell: the drag stays with the list
    Up({900, 200});
    EXPECT_EQ(button->log, (std::vector<std::string>{"down", "up"}))
        << "no click once a drag took over";
    // The first drag step carries the whole way from the last event (205 to 240).
    EXPECT_EQ(list->log, (std::vector<std::string>{"begin", "drag 35", "drag 660", "end"}));
}

}  // namespace
}  // namespace uitest
