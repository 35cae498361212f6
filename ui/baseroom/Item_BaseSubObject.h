#pragma once
// A cell of the row of sub objects for sale: the picture, the gold price,
// and the look for affordable or not.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Item_BaseSubObject : public engine::Component {
public:
    // The side of the square the picture fits in, canvas pixels.
    static constexpr float PICTURE_SIZE = 140.0f;

    engine::Ref<engine::Image> item;
    engine::Ref<engine::Text> price;
    std::vector<engine::Ref<engine::GameObject>> itemEnable;
    std::vector<engine::Ref<engine::GameObject>> itemDisable;

    void Awake() override;
    void Setting(int itemIndex);
    void BuyGold_OnClick();

    int CurItemIndex() const { return curItemIndex; }

private:
    void FitPicture();

    int curItemIndex = 0;
};
