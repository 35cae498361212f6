#pragma once
// The analytics wrapper: starts the attribution, event-analytics and social
// services and sends the game's events. For now its start-up operations only
// log what they would start.

#include <optional>
#include <string_view>

#include "game/singleton/SceneSingleton.h"
#include "services/AdsAnalyticsEvent.h"
#include "services/AnalyticsReward.h"

namespace Vantoro {

class Analytics : public SceneSingleton<Analytics> {
public:
    void InitAttribution();
    void InitEventAnalytics();
    void InitSocialSdk();
    void SetupOrvaneAnalyticFilter();
    // The publisher analytics kit's game-start event.
    void SendGameStart();
    // The publisher analytics kit's game-ended event.
    void SendGameEnded();
    // The publisher analytics kit's ad events.
    void AdsEvent(AdsAnalyticsEvent event, std::string_view placement, std::string_view network);
    // A rewarded ad's reward was earned; `reward` is what the caller said it gives.
    void AdsRewardCollected(std::string_view placement,
                            const std::optional<AnalyticsReward>& reward);
};

}  // namespace Vantoro
