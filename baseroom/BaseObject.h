#pragma once
// A slot of the room: a main object, a sub object or a punch. The item is
// spawned under `itemTransform`, whose object shows only once the item
// exists. The slot's type and number come from the room at set-up.

#include "data/table/GameEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class BaseObject : public engine::Component {
public:
    // The stand every owned punch is shown on; its "Fist" child takes the
    // punch's picture.
    static constexpr const char* PUNCH_STAND = "Prefab/Base/PunchStand";

    engine::Ref<engine::GameObject> itemTransform;

    virtual void Initialize(BaseItemType baseItemType, int index);
    virtual void Clear() {}
    // Spawns the slot's item once; nothing when it exists or cannot load.
    virtual void GenerateItem();

    BaseItemType GetBaseItemType() const { return baseItemType; }
    int BaseItemIndex() const { return baseItemIndex; }
    engine::GameObject* Item() const { return item.Get(); }

protected:
    engine::Ref<engine::GameObject> item;

private:
    engine::GameObject* Spawn(const std::string& path);
    void GenerateRoomItem();
    void GeneratePunch();

    BaseItemType baseItemType = BaseItemType::None;
    int baseItemIndex = 0;
};
