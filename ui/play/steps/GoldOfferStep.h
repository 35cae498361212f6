#pragma once
// The end of the chain: the result buttons work and the gold-multiplying offer opens.

#include "ui/play/steps/ResultStep.h"

class GoldOfferStep : public ResultStep {
public:
    ResultLink Link() const override { return ResultLink::GoldOffer; }
    engine::Routine Run(UIResultChain& chain) override;
};
