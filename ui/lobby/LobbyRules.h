#pragma once
// What the lobby's cards and cells show, decided from saved progress and
// the tables alone, so each state can be checked without a screen.

#include <vector>

class TableManager;
class UserDataManager;

// One card of the mode list.
struct ModeCardState {
    bool unlocked = false;
    // The lock overlay (a locked mode outside debug mode).
    bool lockShown = false;
    // The "unlocks at" hint shows while the preceding mode is short of the
    // unlock stage; past it (and always for the first mode) the other label.
    bool unlockLabel = false;
    int earnedStars = 0;
    int possibleStars = 0;

    bool operator==(const ModeCardState&) const = default;
};

// `unlockStages` are the stage manager's unlock stages, indexed by the
// preceding mode's number − 1.
ModeCardState ModeCardStateOf(const UserDataManager& user, const TableManager& tables, int mode,
                              const std::vector<int>& unlockStages, bool debug);

// The share of a mode's stars earned, 0 for a mode without stages.
float StarShare(const ModeCardState& card);

// One stage button of a stage list.
struct StageCellState {
    bool playable = false;
    // The stage the mode goes on with: one after the last cleared.
    bool current = false;
    int stars = 0;

    bool operator==(const StageCellState&) const = default;
};

StageCellState StageCellStateOf(const UserDataManager& user, int mode, int stageNo, bool debug);
