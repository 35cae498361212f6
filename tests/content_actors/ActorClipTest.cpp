// The animation states of the character and the enemies, against the
// figures they play on: every track finds its part, a looping clip ends on
// the pose it starts with, and every enemy state moves the same parts, so a
// switch from one state to another never strands a limb where the last one
// left it.

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <set>
#include <string>
#include <utility>

#include "ActorFixture.h"
#include "platform/animation/Animator.h"

namespace {

using actorcontent::ActorTest;
using engine::GameObject;

using Channel = std::pair<std::string, engine::AnimatedProperty>;

std::set<Channel> Channels(const engine::AnimationClip& clip) {
    std::set<Channel> channels;
    for (const engine::ClipTrack& track : clip.tracks)
        channels.insert({track.path, track.property});
    return channels;
}

class AnimatedActor : public ActorTest, public ::testing::TestWithParam<const char*> {
protected:
    engine::Animator* SpawnAnimator() {
        m_root = Spawn(GetParam());
        if (!m_root) return nullptr;
        auto* animator = m_root->GetComponent<engine::Animator>();
        EXPECT_NE(animator, nullptr);
        return animator;
    }
    GameObject* m_root = nullptr;
};

TEST_P(AnimatedActor, EveryTrackFindsItsPart) {
    engine::Animator* animator = SpawnAnimator();
    ASSERT_NE(animator, nullptr);
    for (const engine::AnimatorState& state : animator->states) {
        ASSERT_NE(state.clip.asset, nullptr) << state.name;
        EXPECT_GT(state.clip->length, 0.0f) << state.name;
        for (const engine::ClipTrack& track : state.clip->tracks) {
            EXPECT_NE(m_root->Find(track.path), nullptr) << state.name << ": " << track.path;
        }
    }
}

TEST_P(AnimatedActor, LoopsCloseOnTheirFirstPose) {
    engine::Animator* animator = SpawnAnimator();
    ASSERT_NE(animator, nullptr);
    for (const engine::AnimatorState& state : animator->states) {
        if (!state.clip->loop) continue;
        for (const engine::ClipTrack& track : state.clip->tracks) {
            const glm::vec4 first = track.Sample(0.0f);
            const glm::vec4 last = track.Sample(state.clip->length);
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(first[i], last[i], 1e-4f) << state.name << ": " << track.path;
            }
        }
    }
}

// Within one animator every state keys the same parts and properties.
TEST_P(AnimatedActor, StatesShareTheirParts) {
    engine::Animator* animator = SpawnAnimator();
    ASSERT_NE(animator, nullptr);
    ASSERT_FALSE(animator->states.empty());
    const std::set<Channel> expected = Channels(*animator->states.front().clip.asset);
    for (const engine::AnimatorState& state : animator->states) {
        EXPECT_EQ(Channels(*state.clip.asset), expected) << state.name;
    }
}

// Played on the figure, a state moves the figure's own parts and nothing
// else: its root and body colliders stay put, so a dance cannot walk an
// enemy off its ledge.
TEST_P(AnimatedActor, StatesMoveThePartsNotTheStandingBody) {
    Ground();
    engine::Animator* animator = SpawnAnimator();
    ASSERT_NE(animator, nullptr);
    GameObject* head = m_root->Find("Char/Head");
    ASSERT_NE(head, nullptr);
    animator->SetEnabled(true);
    Seconds(0.5f);  // the figure settles on the floor
    for (const engine::AnimatorState& state : animator->states) {
        SCOPED_TRACE(state.name);
        const glm::vec3 rootBefore = m_root->transform().position();
        const glm::vec3 headBefore = head->transform().position();
        ASSERT_TRUE(animator->Play(state.name));
        bool headMoved = false;
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            headMoved =
                headMoved || glm::distance(head->transform().position(), headBefore) > 0.02f;
        }
        EXPECT_TRUE(headMoved);
        EXPECT_NEAR(glm::distance(m_root->transform().position(), rootBefore), 0.0f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, AnimatedActor, ::testing::ValuesIn(actorcontent::FIGURES),
                         actorcontent::ByPrefab{});

}  // namespace
