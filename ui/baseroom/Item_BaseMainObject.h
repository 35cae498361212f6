#pragma once
// A buy button floating over a main-object slot still to be built. It
// follows the slot on screen as the room camera moves, shows the gold price
// or the advertisement variant, and looks disabled while the gold does not
// reach the price.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Text;
}  // namespace engine
class BaseItem;

class Item_BaseMainObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> buyGold;
    engine::Ref<engine::GameObject> buyAds;
    engine::Ref<engine::Text> price;
    glm::vec2 offset{0.0f};
    engine::Ref<engine::GameObject> itemEnable;
    engine::Ref<engine::GameObject> itemDisable;

    void Awake() override;
    void LateUpdate() override;
    void Setting(int itemIndex);
    void Buy_OnClick();

    int CurItemIndex() const { return curItemIndex; }
    BaseItem* Target() const { return target.Get(); }
    bool IsBuyAdsClick() const { return isBuyAdsClick; }

private:
    // The object is the player's: built in view, the buttons refreshed, this one gone.
    void Bought();
    void Follow();

    int curItemIndex = 0;
    engine::Ref<BaseItem> target;
    bool isBuyAdsClick = false;
};
