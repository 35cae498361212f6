#pragma once
// A hostage (tag "Person"): the flags the stage and the flight read, and its
// animator's states.

#include "platform/scene/Component.h"

class Person : public engine::Component {
public:
    bool isRescue = false;
    bool isCatchHand = false;

    // Play the animator states "Clear", "Catch" and "CatchEnd" when the
    // hostage has an animator with that state.
    void AniClear();
    void AniCatch();
    void AniCatchEnd();

private:
    void PlayState(const char* stateName);
};
