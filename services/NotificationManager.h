#pragma once
// Local reminder notifications. The list is set in the scene: for each
// reminder, how many days after the launch and at which local time it fires
// and the keywords of its title and text. Each launch, at the end of
// start-up, cancels what is scheduled and schedules the whole list again, so
// the reminders always count from the last launch.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/singleton/SceneSingleton.h"
#include "platform/routine/Routine.h"
#include "platform/time/WallClock.h"

struct NotificationData {
    int id = 0;          // also picks the channel "Channel_{id}"
    std::string name;    // the channel's name; handed back when the app opens from it
    int addDay = 0;      // days after the scheduling day
    int notiHour = 0;    // local time of day, 0 to 23
    int notiMinute = 0;  // 0 to 59
    std::string keyword_Title;
    std::string keyword_Desc;
    std::string smallIcon;  // empty: the platform's default
    std::string largeIcon;  // empty: none
    glm::vec4 color{1.0f};
};

class NotificationManager : public SceneSingleton<NotificationManager> {
public:
    static constexpr double CANCEL_WAIT = 0.2;
    static constexpr double ENTRY_WAIT = 0.01;
    // The platform's level "high".
    static constexpr int CHANNEL_IMPORTANCE = 4;
    static constexpr const char* CHANNEL_DESCRIPTION = "Generic notifications";

    // "Channel_{id}".
    static std::string ChannelId(int id);
    // Whole seconds from `now` to the entry's day and time, rounded up
    // (negative when that moment is gone).
    static double SecondsUntil(engine::WallTime now, const NotificationData& data);

    // Starts the scheduling routine: cancel all, then schedule the list.
    void SetNotification();
    void CancelAllNotification();
    void SendNotification(const NotificationData& data, double timeDelayFromNow);

    // Scene value.
    std::vector<NotificationData> notificationDatas;

protected:
    // Also registers one channel per entry.
    void Init() override;

private:
    engine::Routine ScheduleRoutine();
};
