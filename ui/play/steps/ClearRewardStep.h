#pragma once
// The clear-reward track, only when a reward is pending: a second after the
// stars start, the clear advances the saved step; the clear that reaches the
// track's length marks the next reward as unlocked by reward and shows it on
// the reward panel. A base-room reward waits while the room is locked.

#include <optional>

#include "data/table/TableRewardInfo.h"
#include "ui/play/steps/ResultStep.h"

// The reward a clear reached, with the step it reached.
struct RewardReached {
    TableRewardInfo reward;
    int step = 0;
};

class ClearRewardStep : public ResultStep {
public:
    static constexpr float CLEAR_REWARD_WAIT = 1.0f;

    // One clear on a track of `trackLength` steps: the reward it reached
    // (recorded: new-marked, unlocked by reward, the step back at 0), or none
    // when it only advanced the saved step or found nothing to earn.
    static std::optional<RewardReached> Advance(int trackLength, bool baseRoomOpen);

    ResultLink Link() const override { return ResultLink::ClearReward; }
    engine::Routine Run(UIResultChain& chain) override;
};
