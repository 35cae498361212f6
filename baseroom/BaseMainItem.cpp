/*
 * Takes the scaffolding away once a main slot has its item.
 */
#include "baseroom/BaseMainItem.h"

#include "platform/scene/Scene.h"

namespace {
const engine::TypeRegistration<BaseMainItem> baseMainItemRegistration("BaseMainItem", [](auto& t) {
    t.Field("itemTransform", &BaseMainItem::itemTransform);
    t.Field("createEffect", &BaseMainItem::createEffect);
    t.Field("construction", &BaseMainItem::construction);
});
}  // namespace

void BaseMainItem::GenerateItem() {
    BaseItem::GenerateItem();
    // A failed spawn leaves `item` empty, and the scaffolding stays.
    if (item && construction) {
        construction->SetActive(false);
        scene().Destroy(*construction);
        // Makes UnderConstruction false at once and keeps a later call from destroying it again.
        construction = engine::Ref<engine::GameObject>();
    }
}
