#pragma once
// The group clear: when this clear completes a group not marked cleared yet, the group is marked
// and its popup shown. Never in the test and challenge modes.

#include "ui/play/steps/ResultStep.h"

class GroupClearStep : public ResultStep {
public:
    ResultLink Link() const override { return ResultLink::GroupClear; }
    engine::Routine Run(UIResultChain& chain) override;
};
