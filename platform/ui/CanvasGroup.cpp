/*
 * Registers the group's fields for content and answers whether a widget may be used, by climbing
 * from its object through the parents.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {
const TypeRegistration<CanvasGroup> canvasGroupType("CanvasGroup", [](auto& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
});
}  // namespace

bool GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            // One enabled group with interactable off is enough to refuse, wherever it sits on the
            // path; a group nearer the object cannot switch interaction back on. Disabled groups
            // have no say.
            if (group->enabled() && !group->interactable) return false;
        }
    }
    return true;
}

}  // namespace engine
