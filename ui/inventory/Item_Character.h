#pragma once
// A character's inventory cell: the character table, the owned and reward
// lists of characters, and the running stage's character.

#include "ui/inventory/InventoryCell.h"

class Item_Character : public InventoryCell {
protected:
    const Kind& KindOf() const override;
    bool ReadRow(int id, InventoryRow& into, std::string& image) const override;
    bool Owned() const override;
    bool RewardReached() const override;
    void Add() const override;
    int EquippedId() const override;
    void ApplyToStage() const override;
};
