// The window's stand-in ad screen on a headless engine: it follows the ads
// kit, and while a full-screen ad is up every press is the ad's.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/TempDataFolder.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/services/AdPlaceholder.h"
#include "platform/services/AdsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui_kit/UiFixture.h"

namespace {

using engine::AdEventType;
using engine::AdFormat;

// A unit serves one format.
const std::string INTERSTITIAL = "0123456789abcdef";
const std::string REWARDED = "00112233aabbccdd";
const std::string BANNER = "fedcba9876543210";

// Shared setup for the ad tests. It doesn't derive from ::testing::Test, so that the plain fixture
// and the parameterised one below can each add their own gtest base without ending up with two.
class AdPlaceholderTest : public uitest::UiTest {
protected:
    // Runs the setup in order: the kit, the placeholder that reads it, a game button behind both,
    // then frames until the kit reports itself initialized. Tests can therefore load ads at once.
    AdPlaceholderTest() {
        // The placeholder follows the kit, so it comes after it.
        engine.AddSystem(sdk);
        // No pictures: the layout and the presses do not depend on the art.
        placeholder = &engine::AdPlaceholder::Spawn(engine, sdk, {});
        sdk.OnAdEvent([this](const engine::AdEvent& event) { events.push_back(event.type); });
        // Thirty seconds outlasts every gesture below, so an ad that goes away there was closed by
        // a press and not by its own timer.
        sdk.SetDisplaySeconds(30.0);
        // A game button filling the screen, on a canvas above the usual ones.
        engine::Canvas& canvas = MakeCanvas("Game", 100);
        // The button covers the full 1080 by 1920, so a tap at any point that the ad doesn't take
        // raises underClicks.
        auto* button = ImageWidget(canvas.gameObject(), "Under", {0, 0}, {1080, 1920})
                           .gameObject()
                           .AddComponent<engine::Button>();
        button->onClick.Subscribe([this] { ++underClicks; });
        while (!sdk.initialized()) Frames(1);
    }
    // The kit is a member here and the engine belongs to the base, so the kit is destroyed first.
    // Taking it out beforehand keeps the engine from holding a dead system.
    ~AdPlaceholderTest() { engine.RemoveSystem(sdk); }

    // Takes an ad through load, wait and show, and returns with it on screen. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void ShowAd(AdFormat format) {
        // Every format but Rewarded gets the interstitial unit. Banners don't come through here:
        // they have their own create and show calls.
        const std::string& unit = format == AdFormat::Rewarded ? REWARDED : INTERSTITIAL;
        sdk.Load(format, unit);
        // One frame more than the load takes, so the ad is ready when Show asks for it.
        Frames(static_cast<int>(engine::AdsSdk::LOAD_FRAMES) + 1);
        sdk.Show(unit, "LevelEnd");
        Frames(1);
        ASSERT_TRUE(sdk.currentAd());
        ASSERT_TRUE(placeholder->screen().activeInHierarchy());
        // Drops what loading and showing reported, so a test counts only the events its own
        // presses cause.
        events.clear();
    }

    // Canvas and screen pixels are one here: the placeholder's canvas is
    // authored at the reference resolution.
    static engine::UiRect Bounds(const engine::GameObject& object) {
        return engine::SpaceOf(object).CanvasBounds();
    }
    // Position is the top-left corner and y grows downwards: a rectangle at (0, 0) sized 1080 by
    // 1920 has its centre at (540, 960).
    static glm::vec2 Centre(const engine::GameObject& object) {
        const engine::UiRect r = Bounds(object);
        return r.position + r.size * 0.5f;
    }
    // The name is a path below the screen object, such as "Panel/Close".
    engine::GameObject& Part(const std::string& name) const {
        engine::GameObject* part = placeholder->screen().Find(name);
        EXPECT_NE(part, nullptr) << name;
        return *part;
    }
    int Count(AdEventType type) const {
        return static_cast<int>(std::count(events.begin(), events.end(), type));
    }

    engine::AdsSdk sdk{engine.time()};
    engine::AdPlaceholder* placeholder = nullptr;
    // Types of the kit's events in the order they arrived; the subscription in the constructor
    // fills it.
    std::vector<AdEventType> events;
    int underClicks = 0;
};

class AdPlaceholderFixture : public AdPlaceholderTest, public ::testing::Test {};

TEST_F(AdPlaceholderFixture, WithoutAnAdNothingIsShownAndInputReachesTheGame) {
    EXPECT_FALSE(placeholder->screen().activeInHierarchy());
    EXPECT_FALSE(placeholder->banner().activeInHierarchy());
    Tap({540, 960});
    EXPECT_EQ(underClicks, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(AdPlaceholderFixture, TheScreenNamesTheAdAndCountsDown) {
    // Must come before ShowAd to replace the fixture's 30 seconds for this ad.
    sdk.SetDisplaySeconds(3.0);
    ShowAd(AdFormat::Rewarded);
    EXPECT_EQ(placeholder->title().text, "Rewarded video");
    EXPECT_EQ(Part("Panel/Placement").GetComponent<engine::Text>()->text, "")
        << "the kit's placement name is no words for a player";
    EXPECT_EQ(placeholder->countdown().text, "Closes in 3 s");
    // Ninety frames are 1.5 s, so about 1.5 s of the three are left and the text reads 2.
    Frames(90);
    EXPECT_EQ(placeholder->countdown().text, "Closes in 2 s");
    // With these the ad has had 210 frames, 3.5 s, which is past its 3 s without any press.
    Frames(120);
    EXPECT_FALSE(sdk.currentAd());
    EXPECT_FALSE(placeholder->screen().activeInHierarchy()) << "the ad ended by itself";

    // Back to a long display, so the second ad is still up when its title is read. It also shows
    // that the same screen serves one ad after another.
    sdk.SetDisplaySeconds(30.0);
    ShowAd(AdFormat::Interstitial);
    EXPECT_EQ(placeholder->title().text, "Advertisement");
}

TEST_F(AdPlaceholderFixture, ThePanelShowsThePlacementsTitleForThePlayer) {
    std::vector<std::string> asked;
    // Set before the ad is shown, so the panel has the function to ask when it fills in its text.
    placeholder->SetPlacementTitles([&asked](const std::string& placement) {
        asked.push_back(placement);
        return placement == "LevelEnd" ? std::string("Bonus gold") : std::string();
    });
    ShowAd(AdFormat::Rewarded);
    EXPECT_EQ(Part("Panel/Placement").GetComponent<engine::Text>()->text, "Bonus gold");
    // Stops here when nothing was asked, since back() on an empty vector is undefined.
    ASSERT_FALSE(asked.empty());
    // "LevelEnd" is the placement ShowAd hands to the kit, so the function gets the kit's own name
    // and returns the player's.
    EXPECT_EQ(asked.back(), "LevelEnd");
}

TEST_F(AdPlaceholderFixture, TheCloseButtonStandsOutOfThePanel) {
    ShowAd(AdFormat::Interstitial);
    const glm::vec4 panel = Part("Panel").GetComponent<engine::Image>()->color;
    const glm::vec4 close = Part("Panel/Close").GetComponent<engine::Image>()->color;
    // Luminance of each, the close picture being white tinted by its colour.
    const auto luma = [](glm::vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    // The weights add up to 1, so white gives 1 and black 0. The order matters: a panel at 0.9
    // with a button at 0.3 passes, the reverse gives -0.6 and fails.
    EXPECT_GT(luma(panel) - luma(close), 0.5f);
    // Luminance leaves out alpha, so a dark but nearly transparent button would pass the line
    // above; this one rules it out.
    EXPECT_GT(close.a, 0.9f);
}

TEST_F(AdPlaceholderFixture, TheCloseButtonIsABigTargetAtThePanelsTopRight) {
    ShowAd(AdFormat::Interstitial);
    const engine::UiRect close = Bounds(Part("Panel/Close"));
    const engine::UiRect panel = Bounds(Part("Panel"));
    EXPECT_GE(close.size.x, 120.0f);
    EXPECT_GE(close.size.y, 120.0f);
    // Together these four bounds put the button's left edge in the panel's right half, its right
    // edge inside the panel, and its top edge within the panel's upper quarter.
    EXPECT_GT(close.position.x, panel.position.x + panel.size.x * 0.5f);
    EXPECT_LE(close.position.x + close.size.x, panel.position.x + panel.size.x);
    EXPECT_GE(close.position.y, panel.position.y);
    EXPECT_LT(close.position.y, panel.position.y + panel.size.y * 0.25f);
}

// Where a gesture starts and ends while an ad is up, and what the kit hears.
struct GestureCase {
    // Also becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    const char* pressOn;    // a part under the screen, or "" for a corner of the veil
    const char* releaseOn;  // the same
    // Clicked events expected from the whole gesture.
    int clicks;
    // True when the gesture must end the ad: one Hidden event, no current ad and the screen gone.
    bool closes;
};

// gtest finds this by argument type and prints the case's name in place of the struct's raw bytes.
void PrintTo(const GestureCase& c, std::ostream* out) {
    *out << c.name;
}

class AdPlaceholderGestureTest : public AdPlaceholderTest,
                                 public ::testing::TestWithParam<GestureCase> {
protected:
    // The fixed point near the corner lies on the veil, clear of the panel. Parts are looked up on
    // the live screen.
    glm::vec2 At(const std::string& part) const {
        return part.empty() ? glm::vec2(20.0f, 20.0f) : Centre(Part(part));
    }
};

TEST_P(AdPlaceholderGestureTest, TheAdTakesThePressAndTheGameNeverSeesIt) {
    const GestureCase& c = GetParam();
    ShowAd(AdFormat::Interstitial);
    Down(At(c.pressOn));
    // Checked between press and release, so the press alone is shown to be held back, whatever the
    // release does later.
    EXPECT_TRUE(ui.worldEvents().empty()) << "the press reached the world";
    Up(At(c.releaseOn));
    Frames(2);
    EXPECT_EQ(Count(AdEventType::Clicked), c.clicks);
    EXPECT_EQ(Count(AdEventType::Hidden), c.closes ? 1 : 0);
    // An ad that wasn't closed must still be running, so a click on the panel reports Clicked and
    // leaves the ad up.
    EXPECT_EQ(sdk.currentAd().has_value(), !c.closes);
    EXPECT_EQ(placeholder->screen().activeInHierarchy(), !c.closes);
    EXPECT_EQ(underClicks, 0);

    // Once the ad is gone the game has its input back.
    if (c.closes) {
        // The same button that heard nothing during the ad now counts one tap, so no invisible
        // blocker was left behind.
        Tap({540, 960});
        EXPECT_EQ(underClicks, 1);
    }
}

// Closing needs both press and release on the button: let go over the title, it neither closes nor
// clicks. A press that starts on the panel stays the panel's, so releasing it over the close
// button gives one click and no close.
INSTANTIATE_TEST_SUITE_P(
    Gestures, AdPlaceholderGestureTest,
    ::testing::Values(
        GestureCase{"CloseButton", "Panel/Close", "Panel/Close", 0, true},
        GestureCase{"CloseButtonReleasedOffIt", "Panel/Close", "Panel/Title", 0, false},
        GestureCase{"PanelBody", "Panel/Title", "Panel/Title", 1, false},
        GestureCase{"PanelBodyReleasedOnClose", "Panel/Countdown", "Panel/Close", 1, false},
        GestureCase{"Veil", "", "", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdPlaceholderFixture, TheBannerStripFollowsTheKit) {
    sdk.CreateBanner(BANNER, engine::BannerPosition::BottomCenter);
    sdk.ShowBanner(BANNER);
    // The banner is shown before it has loaded, so the strip can be expected only after the load
    // frames have passed.
    Frames(static_cast<int>(engine::AdsSdk::LOAD_FRAMES) + 1);
    ASSERT_EQ(sdk.bannerOnScreen(), engine::BannerPosition::BottomCenter);
    ASSERT_TRUE(placeholder->banner().activeInHierarchy());
    const engine::UiRect strip = Bounds(placeholder->banner());
    // Full width, with its top at 1920 minus the banner's height, so its lower edge meets the
    // bottom of the screen.
    EXPECT_TRUE(uitest::RectNear(strip, {{0.0f, 1920.0f - engine::AdPlaceholder::BANNER_HEIGHT},
                                         {1080.0f, engine::AdPlaceholder::BANNER_HEIGHT}}));
    EXPECT_FALSE(placeholder->screen().activeInHierarchy()) << "a banner is no full-screen ad";
    Tap({540, 1900});
    EXPECT_EQ(underClicks, 0) << "a press on the banner is the banner's";

    sdk.HideBanner(BANNER);
    Frames(1);
    EXPECT_FALSE(placeholder->banner().activeInHierarchy());
    // The same point as before, now without a strip: the tap reaches the button, so it was the
    // banner that held the first one back.
    Tap({540, 1900});
    EXPECT_EQ(underClicks, 1);
}

TEST_F(AdPlaceholderFixture, ATopBannerIsAStripAtTheTop) {
    sdk.CreateBanner(BANNER, engine::BannerPosition::TopCenter);
    sdk.ShowBanner(BANNER);
    Frames(static_cast<int>(engine::AdsSdk::LOAD_FRAMES) + 1);
    ASSERT_TRUE(placeholder->banner().activeInHierarchy());
    EXPECT_TRUE(uitest::RectNear(Bounds(placeholder->banner()),
                                 {{0.0f, 0.0f}, {1080.0f, engine::AdPlaceholder::BANNER_HEIGHT}}));
}

// The placeholder shows the pictures it is given. Pictures load as small
// blank textures, except MISSING, which has no file.
class AdPicturesTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    static constexpr const char* MISSING = "Picture/Missing";

    AdPicturesTest() {
        // Registered before a test spawns the placeholder, because its pictures are asked for
        // through this loader.
        engine::AssetDatabase::Get().RegisterLoader<engine::Texture>(
            [](const std::string& path) -> engine::Expected<std::shared_ptr<engine::Texture>> {
                if (path == MISSING) return engine::Error{"no such file"};
                return engine::Texture::Create(8, 8, {});
            });
    }

    // Reads the part while no ad is up: the kit isn't added to the engine in this fixture, and the
    // parts can be found on the hidden screen.
    const engine::Image& ImageOf(const std::string& part) {
        engine::GameObject* object = placeholder->screen().Find(part);
        EXPECT_NE(object, nullptr) << part;
        return *object->GetComponent<engine::Image>();
    }

    enginetest::TempDataFolder data{"glimrath-ad-pictures"};
    engine::log::Capture log;
    engine::AdsSdk sdk{engine.time()};
    // Null until a test spawns it with the pictures it wants to try.
    engine::AdPlaceholder* placeholder = nullptr;
};

TEST_F(AdPicturesTest, ThePanelIconAndCloseButtonShowTheirPictures) {
    placeholder = &engine::AdPlaceholder::Spawn(engine, sdk,
                                                {.panel = "Picture/Panel",
                                                 .panelBorder = 20.0f,
                                                 .icon = "Picture/Icon",
                                                 .close = "Picture/Close"});
    const engine::Image& panel = ImageOf("Panel");
    EXPECT_EQ(panel.sprite.path, "Picture/Panel");
    EXPECT_NE(panel.sprite.asset, nullptr);
    EXPECT_EQ(panel.type, engine::ImageType::Sliced);
    // The single border number applies to all four sides of the sliced picture.
    EXPECT_EQ(panel.border, glm::vec4(20.0f));
    EXPECT_EQ(ImageOf("Panel/Icon").sprite.path, "Picture/Icon");
    EXPECT_NE(ImageOf("Panel/Icon").sprite.asset, nullptr);
    EXPECT_EQ(ImageOf("Panel/Close").sprite.path, "Picture/Close");
    EXPECT_NE(ImageOf("Panel/Close").sprite.asset, nullptr);
    // An empty log means that none of the three pictures was reported missing.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}

TEST_F(AdPicturesTest, APartWithoutItsPictureKeepsItsPlainColour) {
    placeholder = &engine::AdPlaceholder::Spawn(
        engine, sdk, {.panel = MISSING, .icon = "", .close = "Picture/Close"});
    const engine::Image& panel = ImageOf("Panel");
    EXPECT_EQ(panel.sprite.asset, nullptr);
    // Without a texture the colour alone covers the game, so it has to be almost opaque.
    EXPECT_GT(panel.color.a, 0.9f) << "the panel still hides what is under it";
    EXPECT_EQ(ImageOf("Panel/Icon").sprite.asset, nullptr);
    EXPECT_EQ(ImageOf("Panel/Close").sprite.path, "Picture/Close");
    // Only the picture that should have been there is reported missing.
    const std::vector<std::string> lines = log.Lines();
    // Stops the test on any other count, so lines[0] is there to be read.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find(MISSING), std::string::npos) << lines[0];
}

}  // namespace
