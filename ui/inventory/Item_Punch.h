#pragma once
// A punch's inventory cell: the punch table, the owned and reward lists of
// punches, and the fist in the running stage's hand.

#include "ui/inventory/InventoryCell.h"

class Item_Punch : public InventoryCell {
protected:
    const Kind& KindOf() const override;
    bool ReadRow(int id, InventoryRow& into, std::string& image) const override;
    bool Owned() const override;
    bool RewardReached() const override;
    void Add() const override;
    int EquippedId() const override;
    void ApplyToStage() const override;
};
