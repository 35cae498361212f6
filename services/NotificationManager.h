#pragma once
// Local reminder notifications, rescheduled once per launch.

#include "game/singleton/SceneSingleton.h"

class NotificationManager : public SceneSingleton<NotificationManager> {
public:
    void SetNotification();
};
