#pragma once
// The next mode's unlock: offered, or given for free and announced, once this clear reaches the
// mode's unlock point; rescue leads to princess. Never in the test and challenge modes, nor toward
// a mode without stages.

#include "ui/play/steps/ResultStep.h"

class ModeUnlockStep : public ResultStep {
public:
    ResultLink Link() const override { return ResultLink::ModeUnlock; }
    engine::Routine Run(UIResultChain& chain) override;
};
