#pragma once
// A hostage (tag "Person"): the flags the stage and the flight read, and its
// animator's states.

#include "platform/base/Signal.h"
#include "platform/scene/Component.h"

class Person : public engine::Component {
public:
    // Every hostage brought home, told to the stage that checks its clear.
    static inline engine::Signal<Person&> onRescued;

    bool isRescue = false;
    bool isCatchHand = false;

    void Rescue();

    // Play the animator states "Clear", "Catch" and "CatchEnd" when the
    // hostage has an animator with that state.
    void AniClear();
    void AniCatch();
    void AniCatchEnd();

private:
    void PlayState(const char* stateName);
};
