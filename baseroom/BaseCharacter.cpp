/*
 * Runs a walker as a small timed state machine: SetState starts a timer, FixedUpdate counts it
 * down, and its end or an arrival leads through NextState back to SetState. Initialize has to run
 * first, as it supplies the room that hands out walk targets and leaves None, the state in which
 * nothing moves.
 */
#include "baseroom/BaseCharacter.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "baseroom/BaseRoom.h"
#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace {
const engine::TypeRegistration<BaseCharacter> baseCharacterRegistration(
    "BaseCharacter", [](auto& t) { t.Field("speed", &BaseCharacter::speed); });
}  // namespace

void BaseCharacter::Initialize(BaseRoom& owner) {
    room = &owner;
    animator = gameObject().GetComponent<engine::Animator>();
    if (animator) animator->SetEnabled(true);
    for (const auto& child : gameObject().children())
        child->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    SetState(BaseCharacterState::Idle, BaseCharacterState::None, -1.0f);
}

void BaseCharacter::SetState(BaseCharacterState newState, BaseCharacterState reserved, float time) {
    reservedState = reserved;
    curState = newState;
    if (newState == BaseCharacterState::Walk) {
        if (room) targetPosition = room->GetAreaRandomPosition();
        curTime = WALK_TIMEOUT;
    } else if (newState == BaseCharacterState::Idle) {
        curTime = scene().random().Range(0.0f, IDLE_MAX);
    }
    // Comes last so that a positive time replaces the timer chosen above; callers pass -1 to keep
    // that one.
    if (time > 0.0f) curTime = time;
}

void BaseCharacter::NextState() {
    BaseCharacterState next = reservedState;
    if (next == BaseCharacterState::None) {
        next =
            scene().random().Range(0, 2) == 0 ? BaseCharacterState::Idle : BaseCharacterState::Walk;
    }
    SetState(next, BaseCharacterState::None, -1.0f);
}

void BaseCharacter::Animate(const char* stateName) {
    // Called on each physics step, so a clip that is already playing is left alone instead of
    // being restarted.
    if (animator && !animator->IsInState(stateName)) animator->Play(stateName);
}

void BaseCharacter::Walk(float step) {
    engine::Transform& t = transform();
    const glm::vec3 to = targetPosition - t.position();
    const glm::vec2 flat(to.x, to.z);
    // Right above or below the target there is no heading to compute, so the last rotation stays.
    if (glm::length(flat) > 1e-4f) {
        // Looks along +z turned about y, as the room's walkers are drawn.
        const float yaw = std::atan2(flat.x, flat.y);
        t.SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    const float distance = glm::length(to);
    const float travel = speed * step;
    // The last step lands exactly on the target instead of overshooting. It also covers a distance
    // of 0, which would otherwise be divided by.
    t.SetPosition(distance <= travel ? targetPosition : t.position() + to / distance * travel);
}

void BaseCharacter::FixedUpdate() {
    if (curState == BaseCharacterState::None) return;
    const float step = engine::Time::FIXED_DELTA_TIME;
    curTime -= step;
    Animate(curState == BaseCharacterState::Walk ? "Walk" : "Idle");
    if (curState == BaseCharacterState::Walk) {
        Walk(step);
        if (glm::length(targetPosition - transform().position()) < ARRIVE_DISTANCE) {
            NextState();
            return;
        }
    }
    if (curTime < 0.0f) NextState();
}
