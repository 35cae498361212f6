/*
 * Keeps channels and scheduled notifications in memory, mirrors both as one JSON document under
 * STORE_KEY, and delivers what has come due at the end of a frame. The constructor loads the saved
 * state; afterwards each change rewrites the whole document through Save. A channel has to exist
 * before Schedule accepts a notification for it. Delivery means a log line and, from the second
 * frame on, a call to the desktop notifier if one was given. Describe works from the store alone,
 * without an instance.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/store/KeyValueStore.h"

namespace engine {

namespace {

nlohmann::json ToJson(const NotificationChannel& channel) {
    return {{"id", channel.id},
            {"name", channel.name},
            {"importance", channel.importance},
            {"description", channel.description}};
}

nlohmann::json ToJson(const LocalNotification& notification) {
    return {{"channel", notification.channelId},
            {"title", notification.title},
            {"body", notification.body},
            {"small_icon", notification.smallIcon},
            {"large_icon", notification.largeIcon},
            {"intent_data", notification.intentData},
            {"color", FormatColor(notification.color)},
            {"fire_time_ms", ToUnixMillis(notification.fireTime)}};
}

// Members of a saved entry; a missing or mistyped one keeps its default.
void Take(const nlohmann::json& from, const char* key, std::string& into) {
    // The type is tested first because get throws on a mismatch.
    if (from.contains(key) && from[key].is_string()) into = from[key].get<std::string>();
}
// Strings and colours still reach the plain overloads, which win over a template on an equal
// match.
template <class Integer>
void Take(const nlohmann::json& from, const char* key, Integer& into) {
    if (from.contains(key) && from[key].is_number_integer()) into = from[key].get<Integer>();
}
// Colours are saved as text, so this reads a string first; text that ParseColor rejects leaves the
// colour as it was.
void Take(const nlohmann::json& from, const char* key, glm::vec4& into) {
    std::string text;
    Take(from, key, text);
    if (auto color = ParseColor(text)) into = *color;
}

NotificationChannel ChannelFrom(const nlohmann::json& j) {
    NotificationChannel channel;
    Take(j, "id", channel.id);
    Take(j, "name", channel.name);
    Take(j, "importance", channel.importance);
    Take(j, "description", channel.description);
    return channel;
}

LocalNotification NotificationFrom(const nlohmann::json& j) {
    LocalNotification notification;
    Take(j, "channel", notification.channelId);
    Take(j, "title", notification.title);
    Take(j, "body", notification.body);
    Take(j, "small_icon", notification.smallIcon);
    Take(j, "large_icon", notification.largeIcon);
    Take(j, "intent_data", notification.intentData);
    Take(j, "color", notification.color);
    // Without a usable "fire_time_ms" this stays 0, the Unix epoch. With a clock past 1970, such
    // an entry is due at the first EndFrame after loading.
    long long millis = 0;
    Take(j, "fire_time_ms", millis);
    notification.fireTime = FromUnixMillis(millis);
    return notification;
}

// Text that does not parse, or parses to something other than an object, becomes an empty object,
// so callers can look up members without checking again.
nlohmann::json Saved(const KeyValueStore& store) {
    auto saved = nlohmann::json::parse(store.GetString(std::string(LocalNotifications::STORE_KEY)),
                                       nullptr, false);
    if (saved.is_discarded() || !saved.is_object()) return nlohmann::json::object();
    return saved;
}

}  // namespace

LocalNotifications::LocalNotifications(KeyValueStore& store, const WallClock& clock,
                                       DesktopNotifier* desktop)
    : m_store(store), m_clock(clock), m_desktop(desktop) {
    Load();
}

void LocalNotifications::RegisterChannel(NotificationChannel channel) {
    // A channel with a known id is replaced in place, so registering the same one at every start
    // does not grow the list.
    auto same = std::find_if(m_channels.begin(), m_channels.end(),
                             [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != m_channels.end()) {
        *same = std::move(channel);
    } else {
        m_channels.push_back(std::move(channel));
    }
    Save();
}

void LocalNotifications::CancelAll() {
    m_scheduled.clear();
    Save();
}

void LocalNotifications::Schedule(LocalNotification notification) {
    // Only the channel is checked. A fire time already past is accepted and delivered at the next
    // EndFrame, and equal notifications are all kept.
    const bool known =
        std::any_of(m_channels.begin(), m_channels.end(),
                    [&](const NotificationChannel& c) { return c.id == notification.channelId; });
    if (!known) {
        log::Error("notifications stand-in: no channel {}; \"{}\" is dropped",
                   notification.channelId, notification.title);
        return;
    }
    m_scheduled.push_back(std::move(notification));
    Save();
}

nlohmann::json LocalNotifications::Describe(const KeyValueStore& store) {
    nlohmann::json described = Saved(store);
    if (!described.contains("channels")) described["channels"] = nlohmann::json::array();
    // The loop below needs an array, so a missing or mistyped member is replaced by an empty one.
    if (!described.contains("scheduled") || !described["scheduled"].is_array()) {
        described["scheduled"] = nlohmann::json::array();
    }
    for (nlohmann::json& entry : described["scheduled"]) {
        // Added to the returned copy only; the store is not changed. Going through
        // NotificationFrom gives a missing time the same epoch default that Load would use.
        entry["fire_time"] = FormatUtc(NotificationFrom(entry).fireTime);
    }
    return described;
}

void LocalNotifications::EndFrame() {
    // The flag is still false on the first call, so reminders that came due before or during the
    // first frame are logged and removed without a desktop notification.
    DeliverDue(m_firstFrameDone);
    m_firstFrameDone = true;
}

void LocalNotifications::DeliverDue(bool whileRunning) {
    // The clock is read once for both passes. With a second reading, an entry falling due in
    // between would be erased below without having been delivered.
    const WallTime now = m_clock.Now();
    const auto due = [now](const LocalNotification& n) { return n.fireTime <= now; };
    // Keeps a frame with nothing due from rewriting the store.
    if (std::none_of(m_scheduled.begin(), m_scheduled.end(), due)) return;
    for (const LocalNotification& notification : m_scheduled) {
        if (!due(notification)) continue;
        log::Info("notification delivered: \"{}\" on {}, due {}", notification.title,
                  notification.channelId, FormatUtc(notification.fireTime));
        if (whileRunning && m_desktop) m_desktop->Show(notification.title, notification.body);
    }
    // Erasing waits until the loop is over, as it would invalidate the iterators in use there. The
    // remaining entries keep their order.
    m_scheduled.erase(std::remove_if(m_scheduled.begin(), m_scheduled.end(), due),
                      m_scheduled.end());
    Save();
}

// Entries that are not objects are skipped one by one, so a bad entry does not cost its
// neighbours. Loaded notifications are not matched against the channels, unlike those given to
// Schedule.
void LocalNotifications::Load() {
    const nlohmann::json saved = Saved(m_store);
    if (saved.contains("channels") && saved["channels"].is_array()) {
        for (const nlohmann::json& channel : saved["channels"]) {
            if (channel.is_object()) m_channels.push_back(ChannelFrom(channel));
        }
    }
    if (saved.contains("scheduled") && saved["scheduled"].is_array()) {
        for (const nlohmann::json& notification : saved["scheduled"]) {
            if (notification.is_object()) m_scheduled.push_back(NotificationFrom(notification));
        }
    }
}

void LocalNotifications::Save() {
    nlohmann::json channels = nlohmann::json::array();
    for (const NotificationChannel& channel : m_channels) channels.push_back(ToJson(channel));
    nlohmann::json scheduled = nlohmann::json::array();
    for (const LocalNotification& notification : m_scheduled) {
        scheduled.push_back(ToJson(notification));
    }
    const nlohmann::json saved = {{"channels", channels}, {"scheduled", scheduled}};
    // Invalid UTF-8 in a title or body is replaced here; with the default handler, dump would
    // throw.
    m_store.SetString(std::string(STORE_KEY),
                      saved.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine
