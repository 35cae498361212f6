#pragma once
// What a walker of the base room is doing.

enum class BaseCharacterState : int {
    None = 0,  // frozen: no timer, no animation
    Idle = 1,
    Walk = 2,
};
