#pragma once
// The clear-reward track, only when a reward is pending: a second after the stars start it shows
// its popup.

#include "ui/play/steps/ResultStep.h"

class ClearRewardStep : public ResultStep {
public:
    static constexpr float CLEAR_REWARD_WAIT = 1.0f;

    ResultLink Link() const override { return ResultLink::ClearReward; }
    engine::Routine Run(UIResultChain& chain) override;
};
