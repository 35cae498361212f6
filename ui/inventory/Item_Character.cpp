/*
 * Gives the shared inventory cell its character side: the row comes from the character table, the
 * ownership, reward and equipment answers from the user data, and the stage's character is set
 * again on request. Owned, RewardReached and Add go by Id(), which reads the row held by the base
 * class, so that row must be filled before they are called.
 */
#include "ui/inventory/Item_Character.h"

#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "stage/Stage.h"
#include "stage/StageManager.h"
#include "ui/inventory/InventoryCellFields.h"

namespace {
const engine::TypeRegistration<Item_Character> item_CharacterRegistration(
    "Item_Character", [](auto& t) { InventoryCellFields(t, "image_Ch", "image_ChBg"); });

// A dark grey, so an unknown character reads as a shape.
constexpr glm::vec4 CHARACTER_SILHOUETTE{0.23529412f, 0.23529412f, 0.23529412f, 1.0f};
}  // namespace

const InventoryCell::Kind& Item_Character::KindOf() const {
    // Static, because the returned reference has to outlive the call.
    static const Kind kind{ItemType::Ch, AdsType::RvCharacterGet, "character",
                           CHARACTER_SILHOUETTE};
    return kind;
}

bool Item_Character::ReadRow(int id, InventoryRow& into, std::string& image) const {
    const TableChInfo* info = TableManager::instance()->GetChInfo(id);
    // A missing row returns before anything is written, so the caller's row and image name stay as
    // they were.
    if (!info) return false;
    into = {info->id, info->getType, info->priceType, info->price};
    image = info->image;
    return true;
}

bool Item_Character::Owned() const {
    return UserDataManager::instance()->IsHaveCh(Id());
}

bool Item_Character::RewardReached() const {
    return UserDataManager::instance()->IsMaxStepCh(Id());
}

void Item_Character::Add() const {
    UserDataManager::instance()->AddCharacter(Id());
}

int Item_Character::EquippedId() const {
    return UserDataManager::instance()->EquipChId();
}

void Item_Character::ApplyToStage() const {
    if (Stage* stage = StageManager::instance()->CurrentStage()) stage->SetStagePlayer();
}
