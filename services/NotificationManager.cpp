/*
 * Registers a notification channel for each list entry, then replaces the scheduled reminders on
 * request. SetNotification starts ScheduleRoutine, which cancels everything, waits, and passes the
 * entries one by one through SecondsUntil to SendNotification. Channel and notification are tied
 * together by ChannelId, so both sides must build the id there. Where the run has no notification
 * service, registering, cancelling and sending do nothing.
 */
#include "services/NotificationManager.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/PublisherKit.h"

template <>
struct engine::RecordFields<NotificationData> {
    static constexpr auto members = std::make_tuple(
        std::pair{"id", &NotificationData::id}, std::pair{"name", &NotificationData::name},
        std::pair{"addDay", &NotificationData::addDay},
        std::pair{"notiHour", &NotificationData::notiHour},
        std::pair{"notiMinute", &NotificationData::notiMinute},
        std::pair{"keyword_Title", &NotificationData::keyword_Title},
        std::pair{"keyword_Desc", &NotificationData::keyword_Desc},
        std::pair{"smallIcon", &NotificationData::smallIcon},
        std::pair{"largeIcon", &NotificationData::largeIcon},
        std::pair{"color", &NotificationData::color});
};

namespace {
const engine::TypeRegistration<NotificationManager> notificationManagerRegistration(
    "NotificationManager",
    [](auto& t) { t.Field("notificationDatas", &NotificationManager::notificationDatas); });

engine::WallTime Now() {
    if (const auto* clock = engine::Service<engine::WallClock>::Get()) return clock->Now();
    return engine::SystemWallClock().Now();
}

// The keyword lookup of the string file start-up parsed; the kit carries the
// device language.
std::string Text(const std::string& keyword) {
    // Without the kit the keyword itself is shown, so a reminder still has a title and text.
    const auto* kit = engine::Service<engine::PublisherKit>::Get();
    return kit ? kit->Text(keyword) : keyword;
}
}  // namespace

std::string NotificationManager::ChannelId(int id) {
    return fmt::format("Channel_{}", id);
}

double NotificationManager::SecondsUntil(engine::WallTime now, const NotificationData& data) {
    const engine::WallTime moment =
        engine::LocalTimeOnDay(now, data.addDay, data.notiHour, data.notiMinute);
    const double seconds = std::chrono::duration<double>(moment - now).count();
    // Rounding up keeps the delay from ending before the chosen moment. At 10:30:15.5, an entry
    // for 10:30 the next day is 86384.5 seconds away on a day without a clock change, which gives
    // 86385.
    return std::ceil(static_cast<float>(seconds));
}

void NotificationManager::Init() {
    SceneSingleton::Init();
    // Only the instance the singleton holds goes on, so a duplicate component registers no
    // channels.
    if (m_Instance.Get() != this) return;
    auto* notifications = engine::Service<engine::LocalNotifications>::Get();
    if (!notifications) return;
    for (const NotificationData& data : notificationDatas) {
        notifications->RegisterChannel(
            {ChannelId(data.id), data.name, CHANNEL_IMPORTANCE, CHANNEL_DESCRIPTION});
    }
}

void NotificationManager::SetNotification() {
    engine::log::Info("NotificationManager: SetNotification");
    (void)StartRoutine(ScheduleRoutine());
}

void NotificationManager::CancelAllNotification() {
    if (auto* notifications = engine::Service<engine::LocalNotifications>::Get())
        notifications->CancelAll();
}

engine::Routine NotificationManager::ScheduleRoutine() {
    CancelAllNotification();
    co_await engine::WaitSeconds(CANCEL_WAIT);
    // The routine is suspended between entries, so it walks its own copy. A change to
    // notificationDatas during a wait would otherwise invalidate the loop's reference.
    const std::vector<NotificationData> list = notificationDatas;
    for (const NotificationData& data : list) {
        co_await engine::WaitSeconds(ENTRY_WAIT);
        // The delay is worked out after the wait, from the current time, so the pauses before
        // earlier entries do not add up in it.
        SendNotification(data, SecondsUntil(Now(), data));
    }
}

void NotificationManager::SendNotification(const NotificationData& data, double timeDelayFromNow) {
    auto* notifications = engine::Service<engine::LocalNotifications>::Get();
    if (!notifications) return;
    engine::LocalNotification notification;
    notification.channelId = ChannelId(data.id);
    notification.title = Text(data.keyword_Title);
    notification.body = Text(data.keyword_Desc);
    notification.smallIcon = data.smallIcon;
    notification.largeIcon = data.largeIcon;
    notification.intentData = data.name;
    notification.color = data.color;
    // The delay is turned back into a point in time from a fresh clock reading, so a caller must
    // pass seconds counted from now, not from an earlier moment.
    notification.fireTime = Now() + std::chrono::duration_cast<engine::WallTime::duration>(
                                        std::chrono::duration<double>(timeDelayFromNow));
    engine::log::Info("NotificationManager: {} in {} s on {}", notification.title, timeDelayFromNow,
                      notification.channelId);
    notifications->Schedule(std::move(notification));
}
