#pragma once
// The play modes by number, as the tables, the saved keys and the stage
// paths spell them.

enum class GameMode : int { Test = 0, Eliminate = 1, Rescue = 2, Challenge = 3, Princess = 4 };

// The number a table row, a saved key or a stage path uses for `mode`.
constexpr int ModeNo(GameMode mode) {
    return static_cast<int>(mode);
}

constexpr bool IsMode(int modeNo, GameMode mode) {
    return modeNo == ModeNo(mode);
}
