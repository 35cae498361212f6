#pragma once
// The lobby's collection: a tab of characters and a tab of punches, a
// cell per table row in a scrolling grid. Opening a tab clears its new
// marks (the cells already show their badges for this visit); the other
// tab's dot says whether it has new items.

#include <glm/vec2.hpp>
#include <vector>

#include "data/table/GameEnums.h"
#include "platform/assets/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine
class InventoryCell;

class UIInventoryPopup : public engine::Component {
public:
    void Awake() override;

    void Open(ItemType type);
    void SetItem_Ch();
    void SetItem_Hammer();
    // Every cell of the open tab shows its row again.
    void Refresh();
    void TabCh_OnClick();
    void TabPunch_OnClick();
    void Close_OnClick();

    ItemType OpenTab() const { return itemType; }
    const std::vector<engine::Ref<InventoryCell>>& Cells() const { return cells; }

    // Layout.
    engine::Ref<engine::RectTransform> tr_content;
    engine::Asset<engine::PrefabAsset> item_Ch;
    engine::Asset<engine::PrefabAsset> item_Punch;
    engine::Ref<engine::Button> btn_TabCh;
    engine::Ref<engine::Button> btn_TabPunch;
    engine::Ref<engine::GameObject> notiCh;
    engine::Ref<engine::GameObject> notiPunch;
    int columns = 3;
    glm::vec2 firstCell{0.0f};
    glm::vec2 cellSpacing{320.0f, 420.0f};

private:
    // One cell of `templ` per id, in table order.
    void SetItems(const engine::Asset<engine::PrefabAsset>& templ, const std::vector<int>& ids);
    // The open tab's button looks selected, the other one dimmed.
    void ShowTabs();

    std::vector<engine::Ref<InventoryCell>> cells;
    ItemType itemType = ItemType::Ch;
};
