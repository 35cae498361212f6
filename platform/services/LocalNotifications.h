#pragma once
// Local stand-in for the platform's local notification service (Android's,
// with channels). It keeps the channels and the schedule in the player's
// store, under STORE_KEY, so the schedule survives the game like the real
// one: what would fire, when, on which channel.
//
// At the end of the run's first frame it takes every reminder whose time has
// passed since the last run as delivered: logged, and gone from the
// schedule. From then on it does the same at the end of each frame for what
// comes due while the game runs; those are also shown on the desktop when it
// was given a notifier. (A tool that opens the store without running frames
// changes nothing.)

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/time/WallClock.h"

namespace engine {

class DesktopNotifier;
class KeyValueStore;

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3;  // the platform's levels, 0 (none) to 5; 4 is high
    std::string description;
};

struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string body;
    std::string smallIcon;   // empty: the platform's default
    std::string largeIcon;   // empty: none
    std::string intentData;  // handed back when the app is opened from it; empty: none
    glm::vec4 color{1.0f};
    WallTime fireTime;
};

class LocalNotifications final : public FrameSystem {
public:
    static constexpr std::string_view STORE_KEY = "LocalNotifications";

    // `desktop` may be none: then nothing is shown, only logged.
    LocalNotifications(KeyValueStore& store, const WallClock& clock, DesktopNotifier* desktop);
    LocalNotifications(const LocalNotifications&) = delete;
    LocalNotifications& operator=(const LocalNotifications&) = delete;

    // Registering a channel id again replaces it.
    void RegisterChannel(NotificationChannel channel);
    void CancelAll();
    // A notification on a channel that was never registered is not shown by
    // the platform: it is logged and dropped.
    void Schedule(LocalNotification notification);

    const std::vector<NotificationChannel>& channels() const { return m_channels; }
    // In the order they were scheduled.
    const std::vector<LocalNotification>& scheduled() const { return m_scheduled; }

    // The channels and the schedule a store keeps, times as text too.
    static nlohmann::json Describe(const KeyValueStore& store);

    void EndFrame() override;

private:
    // `whileRunning`: what came due during this run, also shown on the desktop.
    void DeliverDue(bool whileRunning);
    void Load();
    void Save();

    KeyValueStore& m_store;
    const WallClock& m_clock;
    DesktopNotifier* m_desktop;
    std::vector<NotificationChannel> m_channels;
    std::vector<LocalNotification> m_scheduled;
    bool m_firstFrameDone = false;
};

}  // namespace engine
