#pragma once
// A walker of the base room: it stands idle for a while, then walks to a
// random point of the room's floor areas, and so on. The room adds it to
// the characters it spawns; visitor assets carry it. States and timers run
// on the physics step, as the walkers' only other neighbours, the doors, do.

#include <glm/glm.hpp>

#include "baseroom/BaseCharacterState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/Ref.h"

namespace engine {
class Animator;
}  // namespace engine
class BaseRoom;

class BaseCharacter : public engine::Component {
public:
    // A walk gives up after this long; an idle lasts up to IDLE_MAX.
    static constexpr float WALK_TIMEOUT = 100.0f;
    static constexpr float IDLE_MAX = 5.0f;
    // Closer than this to its target, a walker has arrived.
    static constexpr float ARRIVE_DISTANCE = 0.1f;

    float speed = 4.0f;

    // Right after spawning: takes the animator, squares the parts and idles.
    void Initialize(BaseRoom& room);
    // Enters `newState` for a random time (or `time` when it is positive);
    // `reserved` is the state after it, None to choose at random.
    void SetState(BaseCharacterState newState, BaseCharacterState reserved, float time);
    void FixedUpdate() override;

    BaseCharacterState CurState() const { return curState; }
    BaseCharacterState ReservedState() const { return reservedState; }
    float CurTime() const { return curTime; }
    const glm::vec3& TargetPosition() const { return targetPosition; }

private:
    void NextState();
    void Animate(const char* stateName);
    void Walk(float step);

    float curTime = 0.0f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<BaseRoom> room;
    glm::vec3 targetPosition{0.0f};
    BaseCharacterState reservedState = BaseCharacterState::None;
    BaseCharacterState curState = BaseCharacterState::None;
};
