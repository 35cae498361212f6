#pragma once
// Desktop notifications through libnotify (the freedesktop notification
// service on the session bus). The library starts on the first notification;
// when the desktop has no notification service, that is one logged warning
// and nothing more is tried this run.
//
// Showing one waits for the service's answer on the main thread, a few
// milliseconds on a desktop; it happens only when a reminder comes due.

#include <string>
#include <utility>

#include "platform/services/DesktopNotifier.h"

namespace engine {

class LibnotifyNotifier final : public DesktopNotifier {
public:
    // `appName` is how the desktop names the sender.
    explicit LibnotifyNotifier(std::string appName) : m_appName(std::move(appName)) {}
    ~LibnotifyNotifier() override;
    LibnotifyNotifier(const LibnotifyNotifier&) = delete;
    LibnotifyNotifier& operator=(const LibnotifyNotifier&) = delete;

    void Show(const std::string& title, const std::string& body) override;
    // Notifications the service accepted this run.
    int shown() const { return m_shown; }

private:
    void GiveUp(const std::string& why);

    std::string m_appName;
    bool m_started = false;
    bool m_failed = false;
    int m_shown = 0;
};

}  // namespace engine
