#pragma once
// One cell of the inventory: a character's or a punch's table row shown
// as its picture (or a silhouette while the item is unknown), its frame,
// its price button and its badge. A tap equips an owned item; the price
// buttons buy it with gold or for a rewarded ad; in debug mode any tap
// grants and equips it. Item_Character and Item_Punch say which table,
// records and stage parts a cell of their kind works with.

#include <string>

#include "data/table/GameEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "services/AdsType.h"
#include "ui/inventory/InventoryCellState.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UIInventoryPopup;

class InventoryCell : public engine::Component {
public:
    void Awake() override;

    // Shows the row `id` of the cell's table.
    void SetInfo(int id, UIInventoryPopup& list);
    void Refresh();
    void Select_OnClick();
    void BuyGold_OnClick();
    void BuyAds_OnClick();
    // The debug grant: owned and equipped.
    void SetDebugMode();

    int Id() const { return row.id; }
    const InventoryCellState& State() const { return state; }

    // Layout.
    engine::Ref<engine::Image> picture;     // image_Ch / image_Punch
    engine::Ref<engine::Image> silhouette;  // image_ChBg / image_PunchBg
    engine::Ref<engine::GameObject> btn_PriceGold;
    engine::Ref<engine::Text> text_PriceGold;
    engine::Ref<engine::GameObject> btn_PriceAds;
    engine::Ref<engine::GameObject> bg_Select;
    engine::Ref<engine::GameObject> bg_Available;
    engine::Ref<engine::GameObject> bg_Unavailable;
    engine::Ref<engine::GameObject> noti;
    engine::Ref<engine::GameObject> equipped;  // the "Equipped" mark
    engine::Ref<engine::GameObject> lock;      // the lock over a reward-locked item
    // Where the row's picture is: "{0}" is the row's picture name.
    std::string pictureFormat;
    // The gold price button dims while the gold saved does not pay it.
    glm::vec4 unaffordableTint{0.6f, 0.6f, 0.6f, 1.0f};

protected:
    // What differs between characters and punches.
    struct Kind {
        ItemType itemType;
        AdsType adsType;
        const char* rewardPrefix;  // "character" -> "character_3"
        glm::vec4 silhouetteTint;
    };
    virtual const Kind& KindOf() const = 0;
    // The row `id` of the cell's table; false when the table has none.
    virtual bool ReadRow(int id, InventoryRow& into, std::string& image) const = 0;
    virtual bool Owned() const = 0;
    virtual bool RewardReached() const = 0;
    virtual void Add() const = 0;
    virtual int EquippedId() const = 0;
    // Puts the equipped item into the running stage, when there is one.
    virtual void ApplyToStage() const = 0;

private:
    InventoryRecord Record() const;
    void Show();
    // Owned now: the reward is claimed, the item equipped when it is not.
    void Grant();
    void Equip();
    void OnAdsReward(int result);
    void RefreshList() const;

    engine::Ref<UIInventoryPopup> list;
    InventoryRow row;
    std::string image;
    InventoryCellState state;
    bool hasPicture = false;
};
