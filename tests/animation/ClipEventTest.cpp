/*
 * Drives a playback of a one-second clip in fixed time steps and checks which events come back, in
 * what order and how often. A helper builds the clip, another steps the playback and collects the
 * fired values, and a third reduces them to counts where order is not the point. Both directions
 * are covered for looping and non-looping clips, and jumps in time for one that does not loop.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/animation/ClipPlayback.h"

namespace animationtest {
namespace {

using engine::AnimationClip;
using engine::ClipPlayback;

// Each event's value is its time in percent, so a list of fired values reads as the positions
// passed. Events sit exactly on both ends, where a wrong boundary comparison would drop or double
// them.
std::shared_ptr<AnimationClip> Clip(bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Marks";
    clip->length = 1.0f;
    clip->loop = loop;
    clip->events = {{0.0f, "Mark", 0}, {0.5f, "Mark", 50}, {1.0f, "Mark", 100}};
    return clip;
}

// Plays for `steps` steps of `dt` and returns the values fired in order.
std::vector<int> Play(ClipPlayback& playback, float dt, int steps) {
    std::vector<int> fired;
    for (int i = 0; i < steps; ++i) {
        for (const engine::ClipEvent& e : playback.Advance(dt)) fired.push_back(e.value);
    }
    return fired;
}

// Drops the order, so runs with very different step lengths can be held against one expected
// result.
std::map<int, int> Count(const std::vector<int>& fired) {
    std::map<int, int> counts;
    for (int v : fired) ++counts[v];
    return counts;
}

TEST(ClipEventTest, AClipThatDoesNotLoopFiresEachEventOnceEitherWay) {
    ClipPlayback forward(Clip(false), 1.0f);
    // Fifteen steps make 1.5 seconds on a one-second clip; the surplus steps show that nothing
    // fires again after the end.
    EXPECT_EQ(Play(forward, 0.1f, 15), (std::vector<int>{0, 50, 100}));
    EXPECT_TRUE(forward.finished());
    EXPECT_FLOAT_EQ(forward.normalizedTime(), 1.0f);

    ClipPlayback backward(Clip(false), -1.0f);
    EXPECT_FLOAT_EQ(backward.normalizedTime(), 1.0f) << "a backward play starts at the end";
    EXPECT_EQ(Play(backward, 0.1f, 15), (std::vector<int>{100, 50, 0}));
    EXPECT_TRUE(backward.finished());
    EXPECT_FLOAT_EQ(backward.normalizedTime(), 0.0f);
}

TEST(ClipEventTest, LoopsFireOncePerPassWhateverTheFrameLength) {
    // 3.25 seconds: four passes begun, three middles, three ends.
    const std::map<int, int> expected{{0, 4}, {50, 3}, {100, 3}};
    // 195 short steps or 4 long ones, both 3.25 seconds. A long step covers most of a pass, so one
    // call may have to return events from both sides of a wrap.
    for (float dt : {1.0f / 60.0f, 0.8125f}) {
        SCOPED_TRACE(dt);
        ClipPlayback forward(Clip(true), 1.0f);
        // The quotient is rounded because float division can land just under a whole number, and
        // truncation would then lose a step.
        EXPECT_EQ(Count(Play(forward, dt, static_cast<int>(std::lround(3.25f / dt)))), expected);
        EXPECT_NEAR(forward.totalNormalizedTime(), 3.25f, 1e-3);

        ClipPlayback backward(Clip(true), -1.0f);
        const std::map<int, int> mirrored{{100, 4}, {50, 3}, {0, 3}};
        EXPECT_EQ(Count(Play(backward, dt, static_cast<int>(std::lround(3.25f / dt)))), mirrored);
    }
}

TEST(ClipEventTest, EventsFireInPassingOrderAcrossAWrap) {
    ClipPlayback playback(Clip(true), 1.0f);
    // The playhead goes to 0.75, then 1.25, then 1.75, so the second step crosses the wrap at 1.0
    // and must return the end event before the start event.
    EXPECT_EQ(Play(playback, 0.75f, 1), (std::vector<int>{0, 50}));
    EXPECT_EQ(Play(playback, 0.5f, 1), (std::vector<int>{100, 0}))
        << "the end of one pass, then the next begins";
    EXPECT_EQ(Play(playback, 0.5f, 1), (std::vector<int>{50}));
}

TEST(ClipEventTest, ScrubbingSkipsTheEventsInBetween) {
    ClipPlayback playback(Clip(false), 1.0f);
    EXPECT_EQ(Play(playback, 0.1f, 1), (std::vector<int>{0}));
    // Jumps from 0.1 to 0.5. An event exactly at the landing point still counts as ahead, so the
    // next advance returns it.
    playback.SetNormalizedTime(0.5f);
    EXPECT_EQ(Play(playback, 0.1f, 1), (std::vector<int>{50}))
        << "the event at the new point fires";
    // A jump back to 0.2 followed by a step to 0.3 passes no event, and the ones jumped over stay
    // silent.
    playback.SetNormalizedTime(0.2f);
    EXPECT_EQ(Play(playback, 0.1f, 1), (std::vector<int>{}));
}

}  // namespace
}  // namespace animationtest
