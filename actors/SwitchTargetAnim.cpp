/*
 * Keeps its own clock for the target's first clip and writes it into the animation as a pose.
 * Awake takes the clip's name, length and current time; Play sets only the direction, and Update
 * moves the clock by the frame time until it reaches either end. Because Play leaves `currentTime`
 * alone, a change of direction continues from the pose reached.
 */
#include "actors/SwitchTargetAnim.h"

#include <algorithm>

#include "platform/animation/Animation.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
const engine::TypeRegistration<SwitchTargetAnim> switchTargetAnimRegistration("SwitchTargetAnim",
                                                                              [](auto& /*t*/) {});
}  // namespace

void SwitchTargetAnim::Awake() {
    animation = gameObject().GetComponent<engine::Animation>();
    if (!animation || animation->clips.empty() || !animation->clips.front()) return;
    const engine::AnimationClip& clip = *animation->clips.front().asset;
    aniName = clip.name;
    animLength = clip.length;
    // If the animation already has this clip, its pose is kept: 0.25 of a 2 second clip gives 0.5
    // seconds.
    currentTime = animation->clip() == &clip ? animation->normalizedTime() * animLength : 0.0f;
}

void SwitchTargetAnim::Play(bool forward) {
    if (!animation) return;
    playForward = forward;
    // The clip stands still; Update moves its time.
    animation->SetSpeed(0.0f);
    animation->Play(aniName);
    ShowCurrent();
    play = true;
}

void SwitchTargetAnim::Stop() {
    play = false;
}

void SwitchTargetAnim::Update() {
    if (!play) return;
    const float dt = scene().time().deltaTime;
    if (playForward) {
        currentTime += dt;
        if (currentTime >= animLength) {
            currentTime = animLength;
            play = false;
        }
    } else {
        currentTime -= dt;
        if (currentTime <= 0.0f) {
            currentTime = 0.0f;
            play = false;
        }
    }
    ShowCurrent();
}

void SwitchTargetAnim::ShowCurrent() {
    // Converts seconds to a fraction of the clip; the length test avoids dividing by zero.
    if (animation && animLength > 0.0f) animation->SetNormalizedTime(currentTime / animLength);
}
