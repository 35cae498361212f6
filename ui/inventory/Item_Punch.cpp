/*
 * Gives the shared inventory cell its punch side, with the punch table, the punch records and the
 * player's fist. The ownership and reward questions use the id of the row already stored in the
 * base class, while EquippedId asks for the one punch in use.
 */
#include "ui/inventory/Item_Punch.h"

#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "stage/GameManager.h"
#include "stage/Player.h"
#include "ui/inventory/InventoryCellFields.h"

namespace {
const engine::TypeRegistration<Item_Punch> item_PunchRegistration("Item_Punch", [](auto& t) {
    InventoryCellFields(t, "image_Punch", "image_PunchBg");
});

constexpr glm::vec4 PUNCH_SILHOUETTE{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

const InventoryCell::Kind& Item_Punch::KindOf() const {
    static const Kind kind{ItemType::Punch, AdsType::RvPunchGet, "punch", PUNCH_SILHOUETTE};
    return kind;
}

bool Item_Punch::ReadRow(int id, InventoryRow& into, std::string& image) const {
    const TablePunchInfo* info = TableManager::instance()->GetPunchInfo(id);
    if (!info) return false;
    // Filled in the member order of InventoryRow; swapping its int members would still compile
    // here but mix up the values.
    into = {info->id, info->getType, info->priceType, info->price};
    image = info->image;
    return true;
}

bool Item_Punch::Owned() const {
    return UserDataManager::instance()->IsHavePunch(Id());
}

bool Item_Punch::RewardReached() const {
    return UserDataManager::instance()->IsMaxStepPunch(Id());
}

void Item_Punch::Add() const {
    UserDataManager::instance()->AddPunch(Id());
}

int Item_Punch::EquippedId() const {
    return UserDataManager::instance()->EquipPunchId();
}

void Item_Punch::ApplyToStage() const {
    // A manager may be absent, or present without a player; either way there is no fist to change.
    if (!GameManager::IsInstance()) return;
    if (Player* player = GameManager::instance()->Player()) player->SetPunch();
}
