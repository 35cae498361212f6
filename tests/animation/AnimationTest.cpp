/*
 * Plays clips through engine::Animation and engine::Animator and checks the poses, events and
 * errors that come out. The fixture writes JSON clips to a temporary data folder; tests load them
 * from there and put a player on a root object whose tracks also reach its child by path. Frames
 * moves the clock on at 60 frames a second, so the expected numbers follow from frame counts.
 * Events land in a log component on the root, and its handler can be replaced to act in the middle
 * of playback. The last test needs no engine and parses JSON text directly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/EngineFixture.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ObjectProperty.h"
#include "platform/assets/Prefab.h"
#include "platform/ui/Image.h"
#include "ui_kit/TempDataFolder.h"

namespace animationtest {
namespace {

using engine::GameObject;

// Keeps the events its object's clips send.
class EventLog : public engine::Component, public engine::AnimationEventReceiver {
public:
    // Function name and value of each event, in the order they fired.
    std::vector<std::pair<std::string, int>> events;
    std::function<void()> onEvent;  // what the handler does besides noting the event
    void OnAnimationEvent(const std::string& function, int value) override {
        events.emplace_back(function, value);
        // The event is noted first, so a handler can look at events.back(). Nothing here is
        // touched afterwards, because a handler may destroy the object this component sits on.
        if (onEvent) onEvent();
    }
};

// One track of each kind the scrubbing test reads. Position and colour blend between keys; active
// and picture hold a key's value until the next one; scale would blend too, but asks for Step. The
// event sits exactly at the clip's end, which is also where a backward pass begins.
const char* STAR_SHOW = R"({"length": 1,
  "tracks": [
    {"path": "Star", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [100, 50]}]},
    {"path": "Star", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]},
    {"path": "Star", "property": "color", "keys": [{"time": 0, "value": "#FFFFFF00"}, {"time": 1, "value": "#FF000080"}]},
    {"path": "Star", "property": "picture", "keys": [{"time": 0, "value": "Image/Star_Off"}, {"time": 0.8, "value": "Image/Star_On"}]},
    {"path": "", "property": "scale", "interpolation": "Step", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 2}]}],
  "events": [{"time": 1, "function": "EndEvent", "value": 5}]})";

// The tick is in the middle of the pass, away from the point where the loop wraps.
const char* LOOP =
    R"({"length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Tick", "value": 1}]})";

class AnimationTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    AnimationTest() {
        data.Write("Animation/Star_Show", STAR_SHOW);
        data.Write("Animation/Ticker", LOOP);
        // Stay alone sets z, through a third number in its position key. Go gives only x and y,
        // and the cross-fade test relies on that difference.
        data.Write("Animation/Stay",
                   R"({"length": 1, "tracks": [{"path": "", "property": "position",
            "keys": [{"time": 0, "value": [0, 0, 3]}]}, {"path": "", "property": "active", "keys": [{"time": 0, "value": true}]}]})");
        data.Write("Animation/Go", R"({"length": 1, "tracks": [{"path": "", "property": "position",
            "keys": [{"time": 0, "value": [100, 0]}]}]})");
        root = &scene().CreateObject("Result");
        // The name has to match the "Star" path in the clip's tracks, and the object has to be the
        // root's child.
        star = &scene().CreateObject("Star", root);
        image = star->AddComponent<engine::Image>();
        // On the same object as the players, since that is where their events are received.
        log = root->AddComponent<EventLog>();
    }

    // Adds the player first and its clips after, so a test starts playback itself. Clips are
    // stored under their full path but played by the last part of it, such as "Star_Show".
    engine::Animation& Player(const std::vector<std::string>& clips) {
        auto* player = root->AddComponent<engine::Animation>();
        for (const std::string& path : clips) {
            auto clip = engine::AssetDatabase::Get().Load<engine::AnimationClip>(path);
            EXPECT_TRUE(clip) << clip.error().message;
            player->clips.push_back({path, clip.value()});
        }
        return *player;
    }
    glm::vec3 StarPosition() const { return star->transform().localPosition(); }

    uitest::TempDataFolder data;
    GameObject* root = nullptr;
    GameObject* star = nullptr;
    engine::Image* image = nullptr;
    EventLog* log = nullptr;
};

TEST_F(AnimationTest, ScrubbingShowsThePoseAtAnyPoint) {
    engine::Animation& player = Player({"Animation/Star_Show"});
    struct Case {
        float at;
        glm::vec2 position;
        bool active;
        float red, alpha;
        const char* picture;
        float scale;
    };
    // The clip is 1 s long, so a normalized time equals seconds. At 0.25 the star is a quarter of
    // the way to (100, 50), at (25, 12.5), and still inactive, as that key comes at 0.5. At 0.9
    // the picture has changed, its key being at 0.8.
    const Case cases[] = {{0.0f, {0, 0}, false, 1.0f, 0.0f, "Image/Star_Off", 1.0f},
                          {0.25f, {25, 12.5f}, false, 1.0f, 0.125f, "Image/Star_Off", 1.0f},
                          {0.5f, {50, 25}, true, 1.0f, 0.25f, "Image/Star_Off", 2.0f},
                          {0.9f, {90, 45}, true, 1.0f, 0.45f, "Image/Star_On", 2.0f},
                          {1.0f, {100, 50}, true, 1.0f, 0.5f, "Image/Star_On", 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        player.SetNormalizedTime(c.at);
        // Setting the time only moves the playhead; Sample writes the pose to the objects.
        player.Sample();
        EXPECT_NEAR(StarPosition().x, c.position.x, 1e-3);
        EXPECT_NEAR(StarPosition().y, c.position.y, 1e-3);
        EXPECT_EQ(star->activeSelf(), c.active);
        EXPECT_NEAR(image->color.r, c.red, 1e-3);
        EXPECT_NEAR(image->color.g, 1.0f - c.at, 1e-3) << "white to red";
        // The last key's alpha is hex 80, which is 128/255 and slightly over a half. The table
        // uses plain halves, and the factor corrects them: 0.5 * 128 / 127.5 = 128 / 255.
        EXPECT_NEAR(image->color.a, c.alpha * 128.0f / 127.5f, 1e-3);
        EXPECT_EQ(image->sprite.path, c.picture);
        EXPECT_FLOAT_EQ(root->transform().localScale().x, c.scale) << "a stepped track jumps";
    }
    EXPECT_FALSE(player.IsPlaying()) << "scrubbing does not play";
    EXPECT_TRUE(log->events.empty()) << "nor fire events";
}

TEST_F(AnimationTest, PlayingForwardAndBackwardFiresTheEndEventOnce) {
    engine::Animation& player = Player({"Animation/Star_Show"});
    ASSERT_TRUE(player.Play("Star_Show"));
    // Thirty frames are 0.5 s, half the clip, which puts x at 50.
    Frames(30);
    EXPECT_NEAR(StarPosition().x, 50.0f, 0.5f);
    EXPECT_TRUE(player.IsPlaying("Star_Show"));
    // Seventy frames in all, ten beyond the end, so a second firing or a drift past the last pose
    // would show.
    Frames(40);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(StarPosition().x, 100.0f) << "it rests on its last pose";
    EXPECT_EQ(log->events, (std::vector<std::pair<std::string, int>>{{"EndEvent", 5}}));

    player.SetSpeed(-1.0f);
    ASSERT_TRUE(player.Play("Star_Show"));
    // Play by itself sends nothing; the event comes with the first frame that moves the clip.
    EXPECT_EQ(log->events.size(), 1u);
    Frames(1);
    EXPECT_EQ(log->events.size(), 2u) << "backwards, the end is where the pass begins";
    // One frame back from the end: 100 - 100/60 is about 98.33.
    EXPECT_NEAR(StarPosition().x, 100.0f - 100.0f / 60.0f, 1e-2);
    // More than the 59 frames left, so the clip comes to rest on its first pose, where the star is
    // inactive.
    Frames(70);
    EXPECT_FLOAT_EQ(StarPosition().x, 0.0f);
    EXPECT_FALSE(star->activeSelf());
    EXPECT_EQ(log->events.size(), 2u);
    // An unknown clip name is refused with false.
    EXPECT_FALSE(player.Play("Nothing"));
}

TEST_F(AnimationTest, LoopsFireEveryPassAndFollowTheirClock) {
    engine::Animation& player = Player({"Animation/Ticker"});
    player.Play();
    Frames(150);  // 2.5 s of 0.5 s passes, each with its tick at 0.25 s
    // Ticks fall at 0.25, 0.75, 1.25, 1.75 and 2.25 s.
    EXPECT_EQ(log->events.size(), 5u);

    engine.time().timeScale = 0.0f;
    Frames(60);
    EXPECT_EQ(log->events.size(), 5u) << "a game-time clip waits while the game is paused";
    // Switched on the same running player. The next 60 frames are 1 s of real time, two passes,
    // which takes the count from 5 to 7.
    player.timeMode = engine::TimeMode::Real;
    Frames(60);
    EXPECT_EQ(log->events.size(), 7u) << "a real-time one goes on";
}

TEST_F(AnimationTest, AHandlerMayStartAnotherClipOrRemoveItsObject) {
    engine::Animation& player = Player({"Animation/Star_Show", "Animation/Ticker"});
    // Starts a clip on the very player that is sending the event, so the player must cope with its
    // state changing during the call.
    log->onEvent = [&] {
        if (log->events.back().first == "EndEvent") player.Play("Ticker");
    };
    player.Play("Star_Show");
    // Sixty frames reach the end event and one is to spare.
    Frames(61);
    EXPECT_TRUE(player.IsPlaying("Ticker")) << "the end event's handler started the next clip";
    Frames(15);
    EXPECT_EQ(log->events.back(), (std::pair<std::string, int>{"Tick", 1}));

    // The next tick destroys the root, and with it the player and this log. From here on root,
    // star, log and player must not be used, so the check looks the object up by name.
    log->onEvent = [&] { scene().DestroyImmediate(*root); };
    // A full 0.5 s pass, so one tick is sure to fall within it.
    Frames(30);
    EXPECT_EQ(scene().FindObjectByName("Result"), nullptr);
}

TEST_F(AnimationTest, AnimatorCrossFadesBetweenStates) {
    auto* animator = root->AddComponent<engine::Animator>();
    for (const char* name : {"Stay", "Go"}) {
        auto clip = engine::AssetDatabase::Get().Load<engine::AnimationClip>(
            std::string("Animation/") + name);
        ASSERT_TRUE(clip) << clip.error().message;
        animator->states.push_back({name, {std::string("Animation/") + name, *clip}, 1.0f, ""});
    }
    ASSERT_TRUE(animator->Play("Stay"));
    Frames(2);
    // Shows that Stay has been applied, so the z checked during the fade really comes from the old
    // state.
    EXPECT_FLOAT_EQ(root->transform().localPosition().z, 3.0f);

    ASSERT_TRUE(animator->CrossFade("Go", 0.5f));
    // The target counts as the current state from the start of the fade, not from its end.
    EXPECT_TRUE(animator->IsInState("Go"));
    struct Step {
        int frames;
        float weight;
    };
    // The fade lasts 0.5 s, or 30 frames. The steps add up to 6, 15 and 29 frames, giving weights
    // 6/30, 15/30 and 29/30; the last is one frame before the fade is over.
    for (const Step& step : {Step{6, 0.2f}, Step{9, 0.5f}, Step{14, 29.0f / 30.0f}}) {
        Frames(step.frames);
        ASSERT_TRUE(animator->IsInTransition());
        EXPECT_NEAR(animator->transitionWeight(), step.weight, 1e-3);
        // Stay holds x at 0 and Go at 100, so the blended x is the weight times 100: 20, 50 and
        // about 96.7.
        EXPECT_NEAR(root->transform().localPosition().x, 100.0f * step.weight, 1e-2);
        EXPECT_NEAR(root->transform().localPosition().z, 3.0f, 1e-5)
            << "what only the old state moves stays";
    }
    Frames(1);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(animator->transitionWeight(), 1.0f);
    EXPECT_FLOAT_EQ(root->transform().localPosition().x, 100.0f);
    // Go's clock ran from the start of the fade, so it has already played 0.5 s when the fade
    // ends.
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3) << "30 frames into a 1 s clip";
    EXPECT_FALSE(animator->Play("Fly"));
    // A failed Play leaves the current state as it was.
    EXPECT_TRUE(animator->IsInState("Go"));
}

TEST_F(AnimationTest, AnimatorsLoadFromLayoutsAndChainStates) {
    // The first state runs its 1 s clip at double speed and so ends after 0.5 s, then hands over
    // to the state named in "next". Real time mode lets it run with the game's time scale at zero.
    data.Write("Prefab/Cover", R"({"name": "Cover", "components": [
      {"type": "Animator", "defaultState": "UI_Loading_01", "timeMode": "Real", "states": [
        {"name": "UI_Loading_01", "clip": "Animation/Star_Show", "speed": 2, "next": "UI_Loading_02"},
        {"name": "UI_Loading_02", "clip": "Animation/Ticker"}]}],
      "children": [{"name": "Star", "components": [{"type": "Image"}]}]})");
    auto cover = engine::Instantiate(scene(), "Prefab/Cover");
    ASSERT_TRUE(cover) << cover.error().message;
    auto* animator = (*cover)->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->IsInState("UI_Loading_01")) << "the default state plays when enabled";
    engine.time().timeScale = 0.0f;
    // Fifteen frames are 0.25 s, doubled to 0.5 s of the clip.
    Frames(15);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3) << "twice the clip's speed, on real time";
    // Makes 31 frames, one past the 30 that the first state needs.
    Frames(16);
    EXPECT_TRUE(animator->IsInState("UI_Loading_02")) << "the next state follows the end";
    (*cover)->SetActive(false);
    (*cover)->SetActive(true);
    EXPECT_TRUE(animator->IsInState("UI_Loading_01")) << "shown again, it starts over";

    // The message leads from the layout file to the component, then to the state by its index, and
    // last to the clip file that isn't there.
    EXPECT_EQ(data.LoadError(scene(), "Prefab/Broken", R"({"name": "Broken", "components": [
                  {"type": "Animator", "states": [{"name": "A", "clip": "Animation/Missing"}]}]})"),
              "Prefab/Broken.json: /components/0/states: [0]: clip: Animation/Missing.json: no "
              "such clip file");
}

TEST(ClipFileTest, MistakesAreErrorsThatSayWhere) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each message gives the file, the path to the faulty value and what was expected there. Among
    // the numbers, 1e39 is above the largest float, about 3.4e38, and 10000000000 is above the
    // largest 32-bit integer, 2147483647. The latter gets the same message as 1.5, which isn't an
    // integer at all.
    const Case cases[] = {
        {R"({"tracks": [{"path": "A", "property": "size", "keys": [{"time": 0, "value": 1}]}]})",
         "Animation/Bad.json: /tracks/0/property: \"size\" is not one of position, rotation, "
         "scale, active, color, "
         "alpha, picture"},
        {R"({"tracks": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]})",
         "Animation/Bad.json: /tracks/0/keys/0/value: expected true or false"},
        {R"({"tracks": [{"property": "position", "keys": []}]})",
         "Animation/Bad.json: /tracks/0/keys: expected a list of keys"},
        {R"({"events": [{"time": 1, "function": "EndEvent", "value": 1.5}]})",
         "Animation/Bad.json: /events/0/value: an event has a \"time\" (seconds), a \"function\" "
         "(text) and a "
         "\"value\" (integer)"},
        {R"({"length": 1, "speed": 2})", "Animation/Bad.json: /speed: unknown key"},
        // Hostile numbers: never a float overflow, never infinity on a body.
        {R"({"tracks": [{"path": "A", "property": "position", "keys": [{"time": 0, "value": [0, 1e300]}]}]})",
         "Animation/Bad.json: /tracks/0/keys/0/value: the number is out of range (at most 1000000 "
         "either way)"},
        {R"({"tracks": [{"path": "A", "property": "rotation", "keys": [{"time": 1e39, "value": 1}]}]})",
         "Animation/Bad.json: /tracks/0/keys/0/time: the number is out of range (at most 1000000 "
         "either way)"},
        {R"({"events": [{"time": 1, "function": "EndEvent", "value": 10000000000}]})",
         "Animation/Bad.json: /events/0/value: an event has a \"time\" (seconds), a \"function\" "
         "(text) and a \"value\" (integer)"},
        {R"({"length": 1e300})", "Animation/Bad.json: /length: expected seconds"},
    };
    for (const Case& c : cases) {
        auto clip = engine::ParseAnimationClip(nlohmann::json::parse(c.json), "Animation/Bad");
        // Stops at a clip that parsed after all, because the error may be read only when there is
        // one.
        ASSERT_FALSE(clip) << c.json;
        EXPECT_EQ(clip.error().message, c.error);
    }
    auto fine = engine::ParseAnimationClip(nlohmann::json::parse(LOOP), "Animation/Ticker");
    ASSERT_TRUE(fine) << fine.error().message;
    // The name is the last part of the path, the same short form that Play takes.
    EXPECT_EQ((*fine)->name, "Ticker");
}

}  // namespace
}  // namespace animationtest
