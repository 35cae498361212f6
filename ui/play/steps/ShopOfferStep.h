#pragma once
// The shop offer after positions 3, 10 and 17 of eliminate, while purchases are on and the all-in
// bundle is not owned.

#include "ui/play/steps/ResultStep.h"

class ShopOfferStep : public ResultStep {
public:
    static constexpr int SHOP_STAGES[] = {3, 10, 17};

    ResultLink Link() const override { return ResultLink::ShopOffer; }
    engine::Routine Run(UIResultChain& chain) override;
};
