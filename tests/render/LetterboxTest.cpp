/*
 * Tests how the 1080 × 1920 reference view is fitted into a window, and how SDL mouse, finger and
 * key events become engine input. A table of windows drives the mapping test, which goes from
 * window to reference and back. The stream tests fill SDL events by hand, send them through the
 * translator with a window size and read what arrives in the input object. The translator
 * remembers held pointers between calls, while BeginFrame empties the input's event list, so the
 * two are checked separately.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/sdl/SdlPointers.h"
#include "platform/video/Letterbox.h"

namespace rendertest {
namespace {

using engine::Letterbox;

struct MappingCase {
    const char* name;
    glm::vec2 window;
    glm::vec2 windowPoint;
    glm::vec2 reference;
};

// Portrait windows, wider and taller ones, landscape full screens, and a
// point on a bar (which maps outside the reference view).
const MappingCase MAPPINGS[] = {
    {"opening window centre", {540, 960}, {270, 480}, {540, 960}},
    {"opening window corner", {540, 960}, {540, 960}, {1080, 1920}},
    {"reference size", {1080, 1920}, {100, 200}, {100, 200}},
    {"wider window left edge of view", {800, 960}, {130, 0}, {0, 0}},
    {"wider window right bottom", {800, 960}, {670, 960}, {1080, 1920}},
    {"taller window centre", {540, 1200}, {270, 600}, {540, 960}},
    {"taller window top of view", {540, 1200}, {0, 120}, {0, 0}},
    {"full screen 1920x1080 centre", {1920, 1080}, {960, 540}, {540, 960}},
    {"full screen 1920x1080 view corner", {1920, 1080}, {656.25f, 0}, {0, 0}},
    {"full screen 1920x1080 left bar", {1920, 1080}, {0, 540}, {-1166.6667f, 960}},
    {"full screen 2560x1440 quarter", {2560, 1440}, {875 + 202.5f, 360}, {270, 480}},
    {"5:4 display covered by the window 1280x1024 view corner", {1280, 1024}, {352, 0}, {0, 0}},
    {"5:4 display centre", {1280, 1024}, {640, 512}, {540, 960}},
};

class LetterboxMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(LetterboxMapping, MapsWindowPointsToReferenceAndBack) {
    const MappingCase& c = GetParam();
    // The scale is the smaller of the two side ratios. For 1920x1080 that is 1080 / 1920 = 0.5625,
    // so the view is 607.5 wide and starts at (1920 - 607.5) / 2 = 656.25. A point at x 0 then
    // maps to -656.25 / 0.5625 = -1166.67.
    const Letterbox box = Letterbox::Fit(c.window);
    const glm::vec2 reference = box.ToReference(c.windowPoint);
    EXPECT_NEAR(reference.x, c.reference.x, 1e-2) << c.name;
    EXPECT_NEAR(reference.y, c.reference.y, 1e-2) << c.name;
    // The point on the bar has to survive the round trip as well, so neither direction may clamp
    // to the view.
    const glm::vec2 back = box.ToWindow(reference);
    EXPECT_NEAR(back.x, c.windowPoint.x, 1e-2);
    EXPECT_NEAR(back.y, c.windowPoint.y, 1e-2);
    // The view keeps the reference aspect and fits inside the window.
    EXPECT_NEAR(box.size.x / box.size.y, 1080.0f / 1920.0f, 1e-5);
    EXPECT_LE(box.size.x, c.window.x + 1e-3);
    EXPECT_LE(box.size.y, c.window.y + 1e-3);
    // Without this a view that is too small would pass the checks above.
    EXPECT_TRUE(std::abs(box.size.x - c.window.x) < 1e-3 ||
                std::abs(box.size.y - c.window.y) < 1e-3)
        << "the view touches two sides of the window";
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxMapping, ::testing::ValuesIn(MAPPINGS));

TEST(Letterbox, ViewportCoversTheViewInWholePixelsAndSurvivesAMinimisedWindow) {
    // The view runs from 656.25 to 1263.75; the whole pixels from 656 to 1264 cover it, hence the
    // width of 608.
    EXPECT_EQ(Letterbox::Fit({1920, 1080}).PixelRect(), (engine::IntRect{656, 0, 608, 1080}));
    EXPECT_EQ(Letterbox::Fit({540, 960}).PixelRect(), (engine::IntRect{0, 0, 540, 960}));
    // A window of no size would give a scale of 0, and mapping back to the reference would divide
    // by it. The fit has to keep the scale positive and the rectangle non-empty.
    const Letterbox none = Letterbox::Fit({0, 0});
    EXPECT_GT(none.scale, 0.0f);
    const glm::vec2 p = none.ToReference({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_FALSE(none.PixelRect().Empty());
}

// SDL events are plain structs, so the translation is tested without a window.
class PointerStream : public ::testing::Test {
protected:
    // SDL_Event is a union, so the member that matches the type is the one to fill. The default
    // device 0 is an ordinary mouse, not the id SDL gives to mouse events made from touches.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL reports finger positions as fractions of the window from 0 to 1, unlike the mouse's
    // window coordinates. The default device just has to differ from SDL_MOUSE_TOUCHID.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y,
                            SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The default window is half the reference size, so mouse coordinates double: (270, 480)
    // arrives as (540, 960).
    void Send(const SDL_Event& e, glm::vec2 window = {540, 960}) {
        pointers.Translate(e, window, input);
    }

    engine::SdlPointers pointers;
    engine::Input input;
};

using Type = engine::PointerEvent::Type;

TEST_F(PointerStream, MouseDragBecomesPointerZeroInReferenceCoordinates) {
    Send(Mouse(SDL_MOUSEMOTION, 10, 10));  // hovering is not a pointer
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    Send(Mouse(SDL_MOUSEMOTION, 135, 240));
    Send(Mouse(SDL_MOUSEBUTTONUP, 135, 240));
    // Four events were sent, but the motion before the press leaves no trace.
    ASSERT_EQ(input.events().size(), 3u);
    EXPECT_EQ(input.events()[0].type, Type::Down);
    EXPECT_EQ(input.events()[0].position, glm::vec2(540, 960));
    EXPECT_EQ(input.events()[1].type, Type::Move);
    EXPECT_EQ(input.events()[1].position, glm::vec2(270, 480));
    EXPECT_EQ(input.events()[2].type, Type::Up);
    for (const auto& e : input.events()) EXPECT_EQ(e.id, 0);
}

TEST_F(PointerStream, TouchesJoinTheSameStreamThroughTheLetterbox) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 960, 540), {1920, 1080});
    // Half of 1920x1080 is the window point (960, 540), the middle of the letterboxed view, which
    // is (540, 960) in the reference.
    Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), {1920, 1080});
    ASSERT_EQ(input.events().size(), 2u);
    EXPECT_EQ(input.events()[1].id, 1) << "the mouse holds pointer 0";
    EXPECT_NEAR(input.events()[1].position.x, 540, 1e-3);
    EXPECT_NEAR(input.events()[1].position.y, 960, 1e-3);
}

TEST_F(PointerStream, EchoedEventsAreDroppedSoNothingArrivesTwice) {
    // SDL can make mouse events out of touches and touches out of mouse events, marked by these
    // two ids. If they were let through, one press would count as two pointers.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f, SDL_MOUSE_TOUCHID));
    EXPECT_TRUE(input.events().empty());
    EXPECT_EQ(pointers.heldCount(), 0);
}

TEST_F(PointerStream, FingersTakeTheLowestFreeIdAndReleaseAllEndsThem) {
    Send(Finger(SDL_FINGERDOWN, 11, 0.1f, 0.1f));
    Send(Finger(SDL_FINGERDOWN, 12, 0.2f, 0.2f));
    Send(Finger(SDL_FINGERUP, 11, 0.1f, 0.1f));
    Send(Finger(SDL_FINGERDOWN, 13, 0.3f, 0.3f));
    Send(Finger(SDL_FINGERDOWN, 13, 0.3f, 0.3f));  // a repeated press is not a new pointer
    // Down 0, down 1, up 0 and down 0 again: the id is free as soon as finger 11 lifts, while
    // finger 12 keeps 1.
    ASSERT_EQ(input.events().size(), 4u);
    EXPECT_EQ(input.events()[0].id, 0);
    EXPECT_EQ(input.events()[1].id, 1);
    EXPECT_EQ(input.events()[3].id, 0) << "finger 13 takes the id finger 11 gave back";
    // Empties the event list, so the two events counted next come from the release alone, one each
    // for fingers 12 and 13.
    input.BeginFrame();
    pointers.ReleaseAll(input);
    ASSERT_EQ(input.events().size(), 2u);
    for (const auto& e : input.events()) EXPECT_EQ(e.type, Type::Up);
    EXPECT_EQ(pointers.heldCount(), 0);
}

TEST_F(PointerStream, KeysMapAndRepeatsAreIgnored) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Send(key);
    key.key.keysym.sym = SDLK_SPACE;
    // SDL sets this on the key-downs it repeats while a key is held, and those must not count as
    // new presses.
    key.key.repeat = 1;
    Send(key);
    key.key.keysym.sym = SDLK_a;
    key.key.repeat = 0;
    Send(key);
    EXPECT_TRUE(input.GetKeyDown(engine::Key::Escape));
    EXPECT_FALSE(input.GetKeyDown(engine::Key::Space));
}

TEST_F(PointerStream, AKeyStaysHeldFromItsPressToItsRelease) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    Send(key);
    EXPECT_TRUE(input.GetKeyDown(engine::Key::Space));
    // A new frame ends the "just pressed" state but not the held one.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(engine::Key::Space));
    EXPECT_TRUE(input.GetKey(engine::Key::Space));
    EXPECT_FALSE(input.GetKey(engine::Key::Escape));
    // The key symbol is still Space from the press above.
    key.type = SDL_KEYUP;
    Send(key);
    EXPECT_FALSE(input.GetKey(engine::Key::Space));
    // Pressed directly, with no SDL event, to show that ReleaseKeys lets go of a held key without
    // a key-up.
    input.PushKey(engine::Key::Enter);
    input.ReleaseKeys();
    EXPECT_FALSE(input.GetKey(engine::Key::Enter));
}

}  // namespace
}  // namespace rendertest
