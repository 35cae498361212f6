#pragma once
// A main or sub slot: its item is built with an effect, played when the
// camera has flown to it after a purchase.

#include "baseroom/BaseObject.h"

class BaseItem : public BaseObject {
public:
    // The build animation on `itemTransform`.
    static constexpr const char* BUILD_CLIP = "Base_ItemBuild";

    engine::Ref<engine::GameObject> createEffect;

    void Clear() override;
    void CreateEffect();
};
