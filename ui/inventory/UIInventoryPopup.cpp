/*
 * Runs the collection screen: Open picks the tab, and SetItems rebuilds the grid with a prefab
 * instance per table id, each filled through InventoryCell::SetInfo. Open removes the tab's new
 * marks only after its cells are built. The cells list keeps a Ref to each spawned cell, so
 * Refresh can update them without a rebuild. The click handlers are bound by name in Awake, and a
 * change of tab goes through Open again.
 */
#include "ui/inventory/UIInventoryPopup.h"

#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "game/LayoutShow.h"
#include "platform/scene/Field.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBindings.h"
#include "ui/UILobby.h"
#include "ui/UIManager.h"
#include "ui/inventory/InventoryCell.h"
#include "ui/lobby/LobbyWidgets.h"

namespace {
const engine::TypeRegistration<UIInventoryPopup> uiInventoryPopupRegistration(
    "UIInventoryPopup", [](auto& t) {
        t.Field("tr_content", &UIInventoryPopup::tr_content);
        t.Field("item_Ch", &UIInventoryPopup::item_Ch);
        t.Field("item_Punch", &UIInventoryPopup::item_Punch);
        t.Field("btn_TabCh", &UIInventoryPopup::btn_TabCh);
        t.Field("btn_TabPunch", &UIInventoryPopup::btn_TabPunch);
        t.Field("notiCh", &UIInventoryPopup::notiCh);
        t.Field("notiPunch", &UIInventoryPopup::notiPunch);
        t.Field("columns", &UIInventoryPopup::columns);
        t.Field("firstCell", &UIInventoryPopup::firstCell);
        t.Field("cellSpacing", &UIInventoryPopup::cellSpacing);
    });

template <class Row>
std::vector<int> InventoryIds(const std::vector<Row>& rows) {
    std::vector<int> ids;
    ids.reserve(rows.size());
    for (const Row& row : rows) ids.push_back(row.id);
    return ids;
}

// Borrows the button's normal and disabled colours for the look alone. The button's own state is
// not touched, since the dimmed tab is the one to tap next.
void TintTab(const engine::Ref<engine::Button>& tab, bool selected) {
    if (!tab) return;
    if (auto* face = tab->gameObject().GetComponent<engine::Graphic>())
        face->color = selected ? tab->normalColor : tab->disabledColor;
}
}  // namespace

void UIInventoryPopup::Awake() {
    const std::pair<const char*, void (UIInventoryPopup::*)()> handlers[] = {
        {"TabCh_OnClick", &UIInventoryPopup::TabCh_OnClick},
        {"TabPunch_OnClick", &UIInventoryPopup::TabPunch_OnClick},
        {"Close_OnClick", &UIInventoryPopup::Close_OnClick},
    };
    for (const auto& [name, handler] : handlers) {
        // The handler captures a Ref and tests it, so a click does nothing once that Ref is empty.
        engine::BindHandler(gameObject(), name,
                            [self = engine::Ref<UIInventoryPopup>(this), handler = handler] {
                                if (self) (self.Get()->*handler)();
                            });
    }
}

void UIInventoryPopup::Open(ItemType type) {
    itemType = type;
    UILobby* lobby = gameObject().GetComponentInParent<UILobby>();
    UserDataManager& user = *UserDataManager::instance();
    const bool punches = type == ItemType::Punch;
    if (lobby) lobby->SetModeSelected(punches ? ModeType::InvenPunch : ModeType::InvenCh);
    ShowTabs();
    // The cells have to be built before RemoveInvenNoti below, or their badges would already be
    // gone on this visit.
    if (punches) {
        SetItem_Hammer();
    } else {
        SetItem_Ch();
    }
    // Only the tab that is not open can have a dot, and only while its list of new items is not
    // empty.
    layoutshow::Show(notiCh, punches && !user.ChNotiList().empty());
    layoutshow::Show(notiPunch, !punches && !user.PunchNotiList().empty());
    user.RemoveInvenNoti(itemType, 0);
    // Comes after the removal, so the check sees the marks as this visit leaves them.
    if (UIManager::IsInstance()) UIManager::instance()->CheckInventoryNoti();
}

void UIInventoryPopup::ShowTabs() {
    TintTab(btn_TabCh, itemType == ItemType::Ch);
    TintTab(btn_TabPunch, itemType == ItemType::Punch);
}

void UIInventoryPopup::SetItem_Ch() {
    SetItems(item_Ch, InventoryIds(TableManager::instance()->ChInfoList()));
}

void UIInventoryPopup::SetItem_Hammer() {
    SetItems(item_Punch, InventoryIds(TableManager::instance()->PunchInfoList()));
}

void UIInventoryPopup::SetItems(const engine::Asset<engine::PrefabAsset>& templ,
                                const std::vector<int>& ids) {
    // Dropped before the old children are cleared, so a later Refresh cannot reach cells of the
    // previous tab, even when there is no content node.
    cells.clear();
    if (!tr_content) return;
    engine::GameObject& content = tr_content->gameObject();
    lobbywidgets::ClearChildren(content);
    // Resets the scroll offset, which would otherwise carry over from the previous list.
    tr_content->SetAnchoredPosition({0.0f, 0.0f});
    int index = 0;
    for (int id : ids) {
        engine::GameObject* object = lobbywidgets::Spawn(scene(), templ, content);
        auto* cell = object ? object->GetComponent<InventoryCell>() : nullptr;
        if (!cell) continue;
        // The index grows only for a cell that was spawned, so a failed one leaves no gap in the
        // grid.
        lobbywidgets::Place(*object,
                            lobbywidgets::GridPosition(index++, columns, firstCell, cellSpacing));
        cell->SetInfo(id, *this);
        cells.emplace_back(cell);
    }
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows, which at a spacing of 420 is a
    // height of 1260. No cells give 0 rows. The max keeps a column count of 0 from dividing by
    // zero.
    const int rows = (index + std::max(1, columns) - 1) / std::max(1, columns);
    tr_content->SetSize({tr_content->sizeDelta.x, cellSpacing.y * static_cast<float>(rows)});
}

void UIInventoryPopup::Refresh() {
    for (const auto& cell : cells) {
        if (cell) cell->Refresh();
    }
}

void UIInventoryPopup::TabCh_OnClick() {
    // Opening the same tab again would rebuild its cells after their new marks were removed, so
    // the badges would vanish early.
    if (itemType != ItemType::Ch) Open(ItemType::Ch);
}

void UIInventoryPopup::TabPunch_OnClick() {
    if (itemType != ItemType::Punch) Open(ItemType::Punch);
}

void UIInventoryPopup::Close_OnClick() {
    if (UILobby* lobby = gameObject().GetComponentInParent<UILobby>()) lobby->Init();
    gameObject().SetActive(false);
}
