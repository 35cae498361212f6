#pragma once
// What the challenge card and popup show, decided from saved progress and
// the prize sequence alone, so each state can be checked without a screen.

#include <string>

#include "data/table/GameEnums.h"

struct ChallengeModeInfo;
class UserDataManager;

// The share of the current challenge set that is cleared.
struct ChallengeGauge {
    int cleared = 0;
    int total = 0;
    float fill = 0.0f;
    std::string text;  // "{percent}%", truncated
    // Every stage is cleared: the prize can be claimed. An empty set has
    // nothing to clear, so it never offers the prize.
    bool allCleared = false;

    bool operator==(const ChallengeGauge&) const = default;
};
ChallengeGauge ChallengeGaugeOf(int cleared, int total);
ChallengeGauge ChallengeGaugeOf(const UserDataManager& user);

// Prize number `tier` (1-based) of the sequence: its type and its id (the
// gold amount for gold); none past either list's end.
struct ChallengePrize {
    ItemType type = ItemType::None;
    int id = 0;

    bool operator==(const ChallengePrize&) const = default;
};
ChallengePrize ChallengePrizeOf(const ChallengeModeInfo& info, int tier);

// The prize's picture, empty for a type without one; and the picture of
// the prize that follows one of `type`.
std::string PrizePicture(ItemType type);
std::string NextPrizePicture(ItemType type);

// The challenge card.
struct ChallengeCardState {
    bool unlocked = false;
    ChallengePrize prize;
    ChallengeGauge gauge;

    bool operator==(const ChallengeCardState&) const = default;
};
ChallengeCardState ChallengeCardStateOf(const UserDataManager& user, const ChallengeModeInfo& info);
