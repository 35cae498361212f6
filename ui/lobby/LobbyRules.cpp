/*
 * Turns saved progress and table totals into plain state for mode cards and stage buttons. The
 * functions keep nothing between calls, so callers ask again after progress changes.
 */
#include "ui/lobby/LobbyRules.h"

#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "game/GameMode.h"

namespace {
// The mode whose progress unlocks `mode`, and the entry of the unlock
// stages that says how far; none for the first mode.
struct UnlockSource {
    int mode = 0;
    int entry = -1;
};

// Modes other than these two get mode 0, which ModeCardStateOf reads as having no source.
UnlockSource SourceOf(int mode) {
    if (IsMode(mode, GameMode::Rescue)) return {ModeNo(GameMode::Eliminate), 0};
    if (IsMode(mode, GameMode::Princess)) return {ModeNo(GameMode::Rescue), 1};
    return {};
}
}  // namespace

ModeCardState ModeCardStateOf(const UserDataManager& user, const TableManager& tables, int mode,
                              const std::vector<int>& unlockStages, bool debug) {
    ModeCardState card;
    card.unlocked = user.GetUnLockMode(mode) != 0;
    card.lockShown = !card.unlocked && !debug;
    const UnlockSource source = SourceOf(mode);
    if (source.mode == 0) {
        card.unlockLabel = true;
    } else {
        // A missing entry counts as stage 0. With unlockStages {20, 40}, princess uses entry 1 and
        // so needs rescue cleared up to stage 40.
        const int needed = source.entry < static_cast<int>(unlockStages.size())
                               ? unlockStages[static_cast<size_t>(source.entry)]
                               : 0;
        card.unlockLabel = user.GetModeLastClearStageNo(source.mode) >= needed;
    }
    card.earnedStars = user.GetModeAllRate(mode);
    card.possibleStars = tables.GetModeRateAllCount(mode);
    return card;
}

float StarShare(const ModeCardState& card) {
    // Keeps a mode without stars from dividing by zero; 45 of 150 stars gives 0.3.
    if (card.possibleStars <= 0) return 0.0f;
    return static_cast<float>(card.earnedStars) / static_cast<float>(card.possibleStars);
}

StageCellState StageCellStateOf(const UserDataManager& user, int mode, int stageNo, bool debug) {
    const int next = user.GetModeLastClearStageNo(mode) + 1;
    // With stage 7 cleared last, next is 8: stages 1 to 8 are playable, 9 is locked and 8 is
    // current. Debug opens every stage but does not move the current mark.
    return {debug || stageNo <= next, stageNo == next, user.GetStageRate(mode, stageNo)};
}
