#include "actors/Person.h"

#include <algorithm>
#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"

namespace {
const engine::TypeRegistration<Person> personRegistration("Person", [](auto& t) {
    t.Field("isRescue", &Person::isRescue);
    t.Field("isCatchHand", &Person::isCatchHand);
});
}  // namespace

void Person::Rescue() {
    isRescue = true;
    onRescued.Emit(*this);
}

void Person::AniClear() {
    PlayState("Clear");
}

void Person::AniCatch() {
    PlayState("Catch");
}

void Person::AniCatchEnd() {
    PlayState("CatchEnd");
}

// A hostage figure without the state keeps its pose instead of logging a
// missing state each time.
void Person::PlayState(const char* stateName) {
    auto* animator = gameObject().GetComponentInChildren<engine::Animator>();
    if (!animator) return;
    const std::string_view wanted(stateName);
    const bool has =
        std::any_of(animator->states.begin(), animator->states.end(),
                    [wanted](const engine::AnimatorState& state) { return state.name == wanted; });
    if (has) animator->Play(stateName);
}
