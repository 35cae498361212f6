/*
 * Drives single widgets with scripted pointer events and checks what they do to the objects they
 * control. The button tests look at offset, tint and sprite during and after a press; the slider
 * tests look at the value, the fill and the handle; the scroll tests follow a content rectangle
 * through dragging, coasting and springing back. Widgets are built in code and wired by setting
 * their fields before the first event. Time passes only as frames are run, 60 to the second, and
 * each pointer call is itself one frame, which the velocity and settling checks count on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Slider.h"

namespace uitest {
namespace {

using engine::GameObject;

class WidgetTest : public UiTest, public ::testing::Test {
protected:
    // The UiTest base is complete before this runs, so the scene is there to hold the canvas. The
    // reference stays usable because no test here removes that canvas.
    WidgetTest() : canvas(MakeCanvas("Canvas")) {}
    engine::Canvas& canvas;
};

TEST_F(WidgetTest, APressedPillButtonSinksOverItsShadeAndTints) {
    // Pill has no graphic of its own. The pointer hits Face, and the press climbs to the button on
    // the parent.
    GameObject& pill = Widget(canvas.gameObject(), "Pill", {100, 100}, {400, 140});
    GameObject& shade = *ImageWidget(pill, "Shade", {0, 6}, {400, 140}).gameObjectPtr();
    engine::Image& face = ImageWidget(pill, "Face", {0, 0}, {400, 140});
    auto* button = pill.AddComponent<engine::Button>();
    button->targetGraphic = &face;
    button->content = &face.gameObject();
    button->shade = &shade;
    // The same 6 pixels as Shade's offset, so the pressed face lands exactly where the shade was.
    button->pressedOffset = 6.0f;

    Down({200, 150});
    EXPECT_FLOAT_EQ(face.transform().localPosition().y, 6.0f);
    EXPECT_FALSE(shade.activeSelf());
    EXPECT_EQ(face.stateTint, button->pressedColor);
    EXPECT_EQ(face.color, glm::vec4(1.0f)) << "the tint leaves the animatable colour alone";
    Up({200, 150});
    EXPECT_FLOAT_EQ(face.transform().localPosition().y, 0.0f);
    EXPECT_TRUE(shade.activeSelf());
    EXPECT_EQ(face.stateTint, button->normalColor);

    // The disabled tint shows at once, with no frame run in between.
    button->SetInteractable(false);
    EXPECT_EQ(face.stateTint, button->disabledColor);
}

TEST_F(WidgetTest, SpriteSwapShowsThePressedPictureAndGivesTheOldOneBack) {
    engine::Image& face = ImageWidget(canvas.gameObject(), "Face", {100, 100}, {200, 200});
    face.sprite.path = "Image/Up";
    face.sprite.asset = engine::Texture::Create(4, 4, {});
    // No targetGraphic is set here, so the swap has to act on the Image next to the button.
    auto* button = face.gameObject().AddComponent<engine::Button>();
    button->transition = engine::ButtonTransition::SpriteSwap;
    button->pressedSprite.path = "Image/Down";
    button->pressedSprite.asset = engine::Texture::Create(4, 4, {});

    Down({150, 150});
    EXPECT_EQ(face.sprite.asset, button->pressedSprite.asset);
    // Sliding off is enough to bring the old picture back; the pointer is still down at this
    // point.
    MoveTo({900, 900});
    EXPECT_EQ(face.sprite.path, "Image/Up");
}

struct SliderCase {
    engine::SliderDirection direction;
    float pointerX;  // or y, along the slider's axis, in canvas pixels
    float expected;
};

// This fixture starts from UiTest and not WidgetTest because it needs the gtest base that carries
// parameters, so the test makes its own canvas.
class SliderTest : public UiTest, public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderTest, TheValueFollowsTheDragAlongItsAxis) {
    const SliderCase& c = GetParam();
    engine::Canvas& canvas = MakeCanvas("Canvas");
    const bool vertical = c.direction == engine::SliderDirection::TopToBottom ||
                          c.direction == engine::SliderDirection::BottomToTop;
    // A 400-pixel track from 100 to 500 along its axis.
    const glm::vec2 size = vertical ? glm::vec2(60, 400) : glm::vec2(400, 60);
    engine::Image& track = ImageWidget(canvas.gameObject(), "Track", {100, 100}, size);
    // Fill starts with no size at all: any extent measured later was given to it by the slider.
    GameObject& fill = Widget(track.gameObject(), "Fill", {0, 0}, {0, 0});
    // The centred pivot makes the handle's position its centre, which is what the last check
    // compares with the pointer.
    GameObject& handle = Widget(track.gameObject(), "Handle", {0, 0}, {40, 40}, glm::vec2(0.5f));
    auto* slider = track.gameObject().AddComponent<engine::Slider>();
    slider->direction = c.direction;
    slider->minValue = 10.0f;
    slider->maxValue = 20.0f;
    slider->fillRect = fill.GetComponent<engine::RectTransform>();
    slider->handleRect = handle.GetComponent<engine::RectTransform>();
    std::vector<float> heard;
    slider->onValueChanged.Subscribe([&](float v) { heard.push_back(v); });

    // Turns a place along the axis into a canvas point. The track is 60 wide across its axis, from
    // 100 to 160, so 130 keeps the pointer on its middle line.
    const auto at = [&](float along) {
        return vertical ? glm::vec2(130, along) : glm::vec2(along, 130);
    };
    Down(at(300));  // the middle: a press sets the value at once
    EXPECT_FLOAT_EQ(slider->value(), 15.0f);
    MoveTo(at(c.pointerX));
    MoveTo(at(c.pointerX));  // the same place again changes nothing
    Up(at(c.pointerX));
    EXPECT_NEAR(slider->value(), c.expected, 1e-4);
    // The press is heard once as 15. A move to a different value adds a second call, and the
    // repeated move adds none, so the case that ends on 15 hears one.
    EXPECT_EQ(heard.size(), c.expected == 15.0f ? 1u : 2u);

    // The fill covers the share of the track the value stands for, from the start side.
    const int axis = vertical ? 1 : 0;
    const engine::UiRect filled = engine::SpaceOf(fill).CanvasBounds();
    // The range is 10 to 20, so 17.5 is a share of 0.75 and a fill 300 pixels long.
    const float share = (c.expected - 10.0f) / 10.0f;
    EXPECT_NEAR(filled.size[axis], 400.0f * share, 1e-3);
    const bool fromEnd = c.direction == engine::SliderDirection::RightToLeft ||
                         c.direction == engine::SliderDirection::BottomToTop;
    // Reversed directions grow from the far end: RightToLeft at 12.5 covers the 100 pixels that
    // end at 500, so its far edge is the fixed one.
    EXPECT_NEAR(fromEnd ? filled.max()[axis] : filled.min()[axis], fromEnd ? 500.0f : 100.0f, 1e-3);
    // The handle's centre sits at the pointer (clamped to the track).
    EXPECT_NEAR(engine::SpaceOf(handle).CanvasBounds().center()[axis],
                std::clamp(c.pointerX, 100.0f, 500.0f), 1e-3);
}

// Pointer 400 is 300 pixels into the track, 0.75 of it, and gives 17.5; read from the right it is
// 0.25 and gives 12.5. The pointers at 900 and 0 lie off the track and have to clamp to an end.
INSTANTIATE_TEST_SUITE_P(
    Directions, SliderTest,
    ::testing::Values(SliderCase{engine::SliderDirection::LeftToRight, 400, 17.5f},
                      SliderCase{engine::SliderDirection::LeftToRight, 900, 20.0f},
                      SliderCase{engine::SliderDirection::LeftToRight, 300, 15.0f},
                      SliderCase{engine::SliderDirection::RightToLeft, 400, 12.5f},
                      SliderCase{engine::SliderDirection::TopToBottom, 120, 10.5f},
                      SliderCase{engine::SliderDirection::BottomToTop, 0, 20.0f}));

TEST_F(WidgetTest, WholeNumberSlidersRound) {
    engine::Image& track = ImageWidget(canvas.gameObject(), "Track", {100, 100}, {400, 60});
    auto* slider = track.gameObject().AddComponent<engine::Slider>();
    slider->maxValue = 4.0f;
    slider->wholeNumbers = true;
    // A press at 60 percent of a range from 0 to 4 is 2.4, which rounds to 2.
    Down({100 + 400 * 0.6f, 130});
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    // Values set from code are clamped too, here to the lower end of 0.
    slider->SetValue(-3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

class ScrollTest : public WidgetTest {
protected:
    ScrollTest() {
        // The list's Image gives the pointer something to hit, as Content has no graphic. The
        // viewport is 1000 high and the content 3000, so it can scroll 2000 pixels.
        engine::Image& back = ImageWidget(canvas.gameObject(), "List", {0, 200}, {1080, 1000});
        back.gameObject().AddComponent<engine::Mask>();
        list = back.gameObject().AddComponent<engine::ScrollList>();
        content = Widget(back.gameObject(), "Content", {0, 0}, {1080, 3000})
                      .GetComponent<engine::RectTransform>();
        list->content = content;
    }
    // How far the content has been scrolled up, in pixels.
    float Scrolled() const { return -content->anchoredPosition().y; }

    engine::ScrollList* list = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(ScrollTest, AFlingCoastsSlowsAndSettlesInsideTheEnds) {
    Down({500, 900});
    // Six steps of 40 pixels, one a frame, take the finger from 900 to 660.
    for (int i = 1; i <= 6; ++i) MoveTo({500, 900.0f - 40.0f * static_cast<float>(i)});
    const float released = Scrolled();
    EXPECT_FLOAT_EQ(released, 240.0f) << "the content followed the finger";
    EXPECT_LT(list->velocity(), -1000.0f) << "40 px a frame is 2400 px a second upwards";
    // Released where the last move ended, so the up adds no distance of its own.
    Up({500, 660});

    Frames(30);
    const float coasted = Scrolled();
    EXPECT_GT(coasted, released + 300.0f) << "it keeps moving after the release";
    // Ten seconds, ample time to stop. The velocity must then be exactly 0, not just small, and
    // ten more frames must not shift the content.
    Frames(600);
    EXPECT_EQ(list->velocity(), 0.0f) << "and comes to rest";
    const float settled = Scrolled();
    Frames(10);
    EXPECT_EQ(Scrolled(), settled);
    EXPECT_GE(settled, 0.0f);
    EXPECT_LE(settled, 2000.0f);
}

TEST_F(ScrollTest, TheEndsGiveSoftlyAndSpringBack) {
    // Jumps to the end at once, without running a frame.
    list->SetNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(Scrolled(), 2000.0f);
    // Dragged past the end, further and further: it stretches, ever less.
    Down({500, 900});
    MoveTo({500, 700});
    const float first = Scrolled() - 2000.0f;
    MoveTo({500, 500});
    const float second = Scrolled() - 2000.0f;
    EXPECT_GT(first, 0.0f) << "the content gives a little past its end";
    EXPECT_LT(first, 200.0f) << "less than the finger moved";
    EXPECT_LT(second - first, first) << "and less for each step further";
    Up({500, 500});
    // Up has already run one frame, so this looks at the third frame of the way back.
    Frames(2);
    EXPECT_LT(Scrolled() - 2000.0f, second) << "let go, it heads back";
    EXPECT_GT(Scrolled(), 2000.0f) << "not in one jump";
    Frames(60);
    EXPECT_FLOAT_EQ(Scrolled(), 2000.0f) << "and rests on the end";
    EXPECT_EQ(list->velocity(), 0.0f);

    // A fling into the start runs a little past it and comes back.
    Down({500, 500});
    // Six steps of 80 pixels bring the content back from 2000 to 1520 and release it at about 4800
    // pixels a second, fast enough to reach the start.
    for (int i = 1; i <= 6; ++i) MoveTo({500, 500.0f + 80.0f * static_cast<float>(i)});
    Up({500, 980});
    float furthest = Scrolled();
    // The lowest position is sampled on every frame, because the resting place alone would not
    // show that the content ran past the start.
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        furthest = std::min(furthest, Scrolled());
    }
    EXPECT_LT(furthest, 0.0f) << "the fling ran past the start";
    EXPECT_GT(furthest, -300.0f) << "but not far";
    EXPECT_FLOAT_EQ(Scrolled(), 0.0f);

    content->sizeDelta.y = 500.0f;  // now shorter than the viewport
    // Content of 500 in a viewport of 1000 leaves nothing to scroll, so even a request for the far
    // end has to settle at 0, and the normalized position must read 0 too.
    list->SetNormalizedPosition(1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(Scrolled(), 0.0f) << "short content rests at the start";
    EXPECT_FLOAT_EQ(list->normalizedPosition(), 0.0f);
}

TEST_F(WidgetTest, HorizontalListsScrollAlongX) {
    engine::Image& back = ImageWidget(canvas.gameObject(), "Row", {0, 500}, {1000, 300});
    auto* list = back.gameObject().AddComponent<engine::ScrollList>();
    list->direction = engine::ScrollDirection::Horizontal;
    list->inertia = false;
    auto* content = Widget(back.gameObject(), "Cards", {0, 0}, {3000, 300})
                        .GetComponent<engine::RectTransform>();
    list->content = content;
    Down({800, 650});
    // The finger also moves 250 pixels down in all and leaves the row, which ends at y 800; the
    // drag stays with the list regardless.
    MoveTo({700, 700});
    MoveTo({500, 900});
    Up({500, 900});
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -300.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f) << "the other axis does not move";
    // 3000 wide content in a 1000 wide list can scroll 2000 pixels, and 300 / 2000 is 0.15.
    EXPECT_FLOAT_EQ(list->normalizedPosition(), 0.15f);
    Frames(10);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -300.0f)
        << "without inertia it stops with the finger";
}

}  // namespace
}  // namespace uitest
