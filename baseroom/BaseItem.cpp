/*
 * Plays the build show of a slot: CreateEffect starts the clip on the item's holder and shows the
 * effect object, and Clear undoes both.
 */
#include "baseroom/BaseItem.h"

#include "platform/animation/Animation.h"

namespace {
const engine::TypeRegistration<BaseItem> baseItemRegistration("BaseItem", [](auto& t) {
    t.Field("itemTransform", &BaseItem::itemTransform);
    t.Field("createEffect", &BaseItem::createEffect);
});

engine::Animation* BaseItemAnimation(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::Animation>() : nullptr;
}
}  // namespace

void BaseItem::Clear() {
    if (engine::Animation* animation = BaseItemAnimation(itemTransform)) animation->Stop();
    if (createEffect) createEffect->SetActive(false);
}

void BaseItem::CreateEffect() {
    // The effect object decides for both: without one the clip is not played either.
    if (!createEffect) return;
    if (engine::Animation* animation = BaseItemAnimation(itemTransform))
        animation->Play(BUILD_CLIP);
    createEffect->SetActive(true);
}
