#pragma once
// Which clock a clip or a transition follows: game time stops when the game
// is paused (time scale 0); real time keeps UI motion going over a pause.

#include "platform/time/Time.h"

namespace engine {

enum class TimeMode { Game, Real };

inline float DeltaFor(const Time& time, TimeMode mode) {
    return mode == TimeMode::Real ? time.unscaledDeltaTime : time.deltaTime;
}

}  // namespace engine
