/*
 * Fills a room slot with the prefab its type and number call for. Initialize stores both and hides
 * the holder; GenerateItem later looks up the table row, spawns under the holder and remembers the
 * result in `item`. Initialize must come first, because a slot of type None spawns nothing.
 */
#include "baseroom/BaseObject.h"

#include "baseroom/BasePictures.h"
#include "baseroom/RoomSprite.h"
#include "data/table/TableManager.h"
#include "platform/assets/Prefab.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace {
const engine::TypeRegistration<BaseObject> baseObjectRegistration("BaseObject", [](auto& t) {
    t.Field("itemTransform", &BaseObject::itemTransform);
});
}  // namespace

void BaseObject::Initialize(BaseItemType type, int index) {
    baseItemType = type;
    baseItemIndex = index;
    if (itemTransform) itemTransform->SetActive(false);
}

// Gives null both for a slot without a holder and for a failed load. `item` then stays empty, so a
// later GenerateItem tries again.
engine::GameObject* BaseObject::Spawn(const std::string& path) {
    if (!itemTransform) return nullptr;
    auto spawned = engine::Instantiate(scene(), path, itemTransform.Get());
    if (!spawned) {
        engine::log::Error("BaseObject: cannot spawn {}: {}", path, spawned.error().message);
        return nullptr;
    }
    return *spawned;
}

void BaseObject::GenerateRoomItem() {
    const TableBaseItemInfo* info =
        TableManager::instance()->GetBaseItemInfo(baseItemType, baseItemIndex);
    if (!info) return;
    const char* folder = baseItemType == BaseItemType::Main ? "MainObject" : "SubObject";
    // A Main slot whose table name is "Desk" would load "Prefab/Base/MainObject/Desk".
    item = Spawn(std::string("Prefab/Base/") + folder + "/" + info->name);
}

void BaseObject::GeneratePunch() {
    const TablePunchInfo* info = TableManager::instance()->GetPunchInfo(baseItemIndex);
    if (!info) return;
    engine::GameObject* stand = Spawn(PUNCH_STAND);
    if (!stand) return;
    // Drops whatever placement the prefab was saved with, so the stand sits exactly on the slot's
    // holder.
    stand->transform().SetLocalPosition(glm::vec3(0.0f));
    stand->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    stand->transform().SetLocalScale(glm::vec3(1.0f));
    if (engine::GameObject* fist = stand->Find("Fist")) {
        if (auto* sprite = fist->GetComponent<RoomSprite>())
            sprite->sprite = basepictures::Punch(info->punchName);
    }
    // A stand without a "Fist" child or its RoomSprite still counts as the item; it just keeps the
    // picture it came with.
    item = stand;
}

void BaseObject::GenerateItem() {
    if (item) return;
    switch (baseItemType) {
        case BaseItemType::Main:
        case BaseItemType::Sub:
            GenerateRoomItem();
            break;
        case BaseItemType::Punch:
            GeneratePunch();
            break;
        case BaseItemType::None:
            break;
    }
    if (itemTransform) itemTransform->SetActive(true);
}
