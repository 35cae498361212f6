#pragma once
// Turns the "EndEvent" events of a screen clip into actions: the loading
// cover reports that it has closed or opened, the clear screen's gauge
// reports each multiplier it passes.

#include <string>

#include "platform/animation/AnimationTargets.h"
#include "platform/scene/Component.h"
#include "ui/AniEndEventType.h"

class AniEndEvent : public engine::Component, public engine::AnimationEventReceiver {
public:
    // The handler name clips give these events.
    static constexpr const char* EVENT_FUNCTION = "EndEvent";
    // StageLoading values: the cover has closed (load the stage), has opened (hide it).
    static constexpr int COVER_CLOSED = 1;
    static constexpr int COVER_OPENED = 2;

    // Acts on one end event carrying `_value`, by `eventType`.
    void EndEvent(int _value);

    void OnAnimationEvent(const std::string& function, int value) override;

    // Set in the asset.
    AniEndEventType eventType = AniEndEventType::None;
    std::string aniName;
};
