#pragma once
// The analytics wrapper: starts the attribution, event-analytics and social
// services and sends the game's events. For now its start-up operations only
// log what they would start.

#include "core/singleton/SceneSingleton.h"

namespace Vantoro {

class Analytics : public SceneSingleton<Analytics> {
public:
    void InitAttribution();
    void InitEventAnalytics();
    void InitSocialSdk();
    void SetupOrvaneAnalyticFilter();
    // The publisher analytics kit's game-start event.
    void SendGameStart();
};

}  // namespace Vantoro
