#pragma once
// A main slot: scaffolding stands there until the object is built.

#include "baseroom/BaseItem.h"

class BaseMainItem : public BaseItem {
public:
    engine::Ref<engine::GameObject> construction;

    void GenerateItem() override;
    bool UnderConstruction() const { return static_cast<bool>(construction); }
};
