/*
 * Receives the events an animation clip raises and acts on those named EVENT_FUNCTION, choosing
 * the action by the event type set in the asset. The event's integer matters only to the
 * stage-loading and result cases; the others ignore it.
 */
#include "ui/AniEndEvent.h"

#include "platform/animation/Animation.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

namespace {
const engine::TypeRegistration<AniEndEvent> aniEndEventRegistration("AniEndEvent", [](auto& t) {
    t.Field("eventType", &AniEndEvent::eventType);
    t.Field("aniName", &AniEndEvent::aniName);
});

// The play screen the gauge belongs to: the one above it, else the UI root's.
UIPlay* PlayScreenOf(const engine::GameObject& object) {
    // The nearest screen above wins; without one or a UI root the result may be null, so callers
    // check it.
    if (auto* play = object.GetComponentInParent<UIPlay>()) return play;
    return UIManager::IsInstance() ? UIManager::instance()->UiPlay() : nullptr;
}
}  // namespace

void AniEndEvent::OnAnimationEvent(const std::string& function, int value) {
    if (function == EVENT_FUNCTION) EndEvent(value);
}

void AniEndEvent::EndEvent(int _value) {
    switch (eventType) {
        case AniEndEventType::Remove:
            scene().Destroy(gameObject());
            break;
        case AniEndEventType::Ani:
            // An empty name or a missing Animation component leaves the object as it is.
            if (!aniName.empty()) {
                if (auto* animation = gameObject().GetComponent<engine::Animation>()) {
                    animation->Play(aniName);
                }
            }
            break;
        case AniEndEventType::StageLoading:
            // Values other than these two do nothing, so a clip may carry further events.
            if (_value == COVER_CLOSED) {
                StageManager::instance()->StageLoadingStart();
            } else if (_value == COVER_OPENED) {
                gameObject().SetActive(false);
            }
            break;
        case AniEndEventType::ResultClear:
            if (UIPlay* play = PlayScreenOf(gameObject())) play->AniEndEvent_Result(_value);
            break;
        case AniEndEventType::None:
        case AniEndEventType::Off:
            break;
    }
}
