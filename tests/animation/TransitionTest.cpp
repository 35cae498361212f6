/*
 * Runs transitions on scene objects by stepping engine frames and reads the result from the
 * transform, image or canvas group. Each transition is started through a static call and then
 * configured on the returned handle with a start value, delay, time mode or callback. The later
 * test plays named groups of authored specs from a component instead. Durations are turned into
 * frame counts at 60 frames a second, usually with a few frames to spare, so changing a duration
 * means changing the counts too.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "platform/transition/Transition.h"
#include "platform/transition/TweenRunner.h"
#include "platform/transition/TweenSet.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace animationtest {
namespace {

using engine::Ease;
using engine::Transition;

class TransitionTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    // Initialized after the base classes, so the engine fixture's scene already exists when this
    // object is created in it.
    engine::GameObject& object = scene().CreateObject("Coin");
};

TEST_F(TransitionTest, AMoveEndsExactlyOnItsTargetAndCallsBackOnce) {
    object.transform().SetLocalPosition({1.0f, 2.0f, 5.0f});
    int finished = 0;
    engine::TweenHandle move =
        Transition::Move(object, glm::vec2(301.3f, -77.7f), 0.5f, Ease::InOutCubic).OnFinished([&] {
            ++finished;
        });
    // 15 frames are 0.25 seconds, half the duration, where InOutCubic is at 0.5: x is 1 + 300.3 *
    // 0.5 = 151.15.
    Frames(15);
    const glm::vec3 halfway = object.transform().localPosition();
    EXPECT_NEAR(halfway.x, 1.0f + 300.3f * 0.5f, 1e-2);
    EXPECT_TRUE(move.IsRunning());
    Frames(15);
    // Compared without a tolerance: the last step has to land on the target itself, not on a start
    // plus a distance that may round differently.
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(301.3f, -77.7f, 5.0f))
        << "exact, and z untouched";
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(move.IsRunning());
    // Half a second more, to catch a callback that repeats after the end.
    Frames(30);
    EXPECT_EQ(finished, 1);
}

TEST_F(TransitionTest, APopupScalesFromItsStartAtOnceAndOvershoots) {
    float largest = 0.0f;
    Transition::Scale(object, 1.0f, 0.2f, Ease::OutBack).From(0.8f);
    // Read before any frame has run, so From has to write the start value itself instead of
    // leaving it to the first update.
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 0.8f) << "no frame shows the old scale";
    // 14 frames outlast the 0.2 seconds (12 frames). The largest scale is collected on the way
    // because the overshoot is gone by the end.
    for (int i = 0; i < 14; ++i) {
        Frames(1);
        largest = std::max(largest, object.transform().localScale().x);
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_EQ(object.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(TransitionTest, PausedGameTimeHoldsGameTransitionsButNotRealTimeOnes) {
    engine::GameObject& other = scene().CreateObject("Panel");
    Transition::Rotate(object, 90.0f, 0.5f, Ease::Linear);
    Transition::Rotate(other, 90.0f, 0.5f, Ease::Linear).RealTime();
    engine.time().timeScale = 0.0f;
    // 40 frames exceed the 0.5 seconds (30 frames), so the real-time rotation finishes while the
    // game-time one has not moved at all.
    Frames(40);
    EXPECT_FLOAT_EQ(object.transform().localAngleZ(), 0.0f);
    EXPECT_NEAR(other.transform().localAngleZ(), 90.0f, 1e-3);
    engine.time().timeScale = 1.0f;
    // The held rotation still has its full 0.5 seconds ahead, which 32 frames cover.
    Frames(32);
    EXPECT_NEAR(object.transform().localAngleZ(), 90.0f, 1e-3);
}

TEST_F(TransitionTest, FadesReachTheGroupOrElseWhatTheObjectDraws) {
    auto* image = object.AddComponent<engine::Image>();
    Transition::Fade(object, 0.0f, 0.1f);
    Frames(8);
    // The fade changes alpha alone; the white colour stays as it was.
    EXPECT_EQ(image->color, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));

    // Once the object has a group, a fade goes there. The image keeps the 0 from the first fade,
    // which shows that it was not written as well.
    auto* group = object.AddComponent<engine::CanvasGroup>();
    Transition::Fade(object, 0.5f, 0.1f).From(1.0f);
    Frames(8);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f) << "a group takes the fade whole";
}

TEST_F(TransitionTest, ANewTransitionOfAPropertyReplacesTheRunningOne) {
    int first = 0;
    int second = 0;
    Transition::Move(object, glm::vec2(100.0f, 0.0f), 1.0f).OnFinished([&] { ++first; });
    Transition::Scale(object, 2.0f, 0.2f);
    // After 10 frames the move is far from done and the scale has 2 of its 12 frames left, so both
    // are running when the second move starts.
    Frames(10);
    Transition::Move(object, glm::vec2(-50.0f, 0.0f), 0.2f).OnFinished([&] { ++second; });
    Frames(20);
    // A replaced transition ends without its callback, so code waiting on OnFinished must not
    // count on it in that case.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, -50.0f);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 2.0f)
        << "the scale was another property and ran on";
}

TEST_F(TransitionTest, DelaysWaitAndObjectsTakeTheirTransitionsWithThem) {
    Transition::Move(object, glm::vec2(10.0f, 0.0f), 0.1f).Delay(0.5f);
    // 25 frames end inside the delay of 30. Twelve more reach frame 37, just past the 36 that
    // delay and move take together.
    Frames(25);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 0.0f);
    Frames(12);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 10.0f);

    int finished = 0;
    engine::TweenHandle handle =
        Transition::Move(object, glm::vec2(0.0f), 1.0f).OnFinished([&] { ++finished; });
    scene().Destroy(object);
    // Longer than the move would have taken, so a callback that outlived its object would have
    // shown up.
    Frames(70);
    EXPECT_FALSE(handle.IsRunning());
    handle.Stop();  // harmless on a gone object
    EXPECT_EQ(finished, 0);
}

TEST_F(TransitionTest, AnAuthoredGroupRunsTogetherAndReportsOnceWhenAllEnd) {
    auto* set = object.AddComponent<engine::TweenSet>();
    engine::TweenSpec scale;
    scale.name = "Popup_In";
    scale.kind = engine::TweenKind::Scale;
    scale.useFrom = true;
    scale.from = glm::vec2(0.8f);
    scale.to = glm::vec2(1.0f);
    scale.seconds = 0.2f;
    scale.ease = Ease::OutBack;
    scale.timeMode = engine::TimeMode::Real;
    // The copy keeps the name, which puts both specs into the group that Play starts with one
    // call. It also keeps the ease, the real-time mode and useFrom; a fade reads its ends from
    // fromValue and toValue instead of the vectors.
    engine::TweenSpec fade = scale;
    fade.kind = engine::TweenKind::Fade;
    fade.fromValue = 0.0f;
    fade.toValue = 1.0f;
    fade.seconds = 0.3f;
    engine::TweenSpec nudge;
    nudge.name = "Nudge";
    nudge.kind = engine::TweenKind::Move;
    nudge.relative = true;
    // With relative set this is an offset from where the object stands when played: y goes from 20
    // to 26 and x stays at 10.
    nudge.to = glm::vec2(0.0f, 6.0f);
    nudge.seconds = 0.1f;
    set->transitions = {scale, fade, nudge};
    auto* group = object.AddComponent<engine::CanvasGroup>();
    object.transform().SetLocalPosition({10.0f, 20.0f, 0.0f});

    int done = 0;
    engine.time().timeScale = 0.0f;  // a popup over the paused game
    ASSERT_TRUE(set->Play("Popup_In", [&] { ++done; }));
    // Start values are written by Play itself, before the first frame.
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // At 14 frames the scale (12 frames) has ended and the fade (18) has not. The group reports
    // when its longest member ends, and 20 frames pass that point.
    Frames(14);
    EXPECT_EQ(done, 0) << "the fade is still going";
    EXPECT_FLOAT_EQ(object.transform().localScale().y, 1.0f);
    EXPECT_TRUE(set->IsPlaying("Popup_In"));
    Frames(6);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(set->IsPlaying("Popup_In"));

    // Nudge keeps the default time mode, so the clock is set running again before it is played.
    engine.time().timeScale = 1.0f;
    ASSERT_TRUE(set->Play("Nudge"));
    Frames(8);
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(10.0f, 26.0f, 0.0f));
    // No spec has this name, so Play reports false and starts nothing.
    EXPECT_FALSE(set->Play("Popup_Out"));
}

}  // namespace
}  // namespace animationtest
