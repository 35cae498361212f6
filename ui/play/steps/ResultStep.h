#pragma once
// One link of the chain of popups after a clear: it shows its popup, whose
// closing goes on with the chain (or restarts a link, as the popup decides),
// or it goes straight on to the next link.

#include "platform/routine/Routine.h"

class UIResultChain;

// The links in the order the chain runs them.
enum class ResultLink { ClearReward, ModeUnlock, GroupClear, ShopOffer, GoldOffer };

class ResultStep {
public:
    virtual ~ResultStep() = default;
    virtual ResultLink Link() const = 0;
    // Decides and shows; calls chain.GoOn(*this) to go straight on.
    virtual engine::Routine Run(UIResultChain& chain) = 0;
};
