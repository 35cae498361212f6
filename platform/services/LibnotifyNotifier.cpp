#include "platform/services/LibnotifyNotifier.h"

#include <libnotify/notify.h>

#include "platform/log/Log.h"

namespace engine {

LibnotifyNotifier::~LibnotifyNotifier() {
    if (m_started) notify_uninit();
}

void LibnotifyNotifier::Show(const std::string& title, const std::string& body) {
    if (m_failed) return;
    if (!m_started) {
        if (!notify_init(m_appName.c_str())) {
            GiveUp("libnotify did not start");
            return;
        }
        m_started = true;
    }
    NotifyNotification* notification =
        notify_notification_new(title.c_str(), body.c_str(), nullptr);
    GError* error = nullptr;
    if (notify_notification_show(notification, &error)) {
        ++m_shown;
    } else {
        GiveUp(error ? error->message : "the notification service refused it");
    }
    if (error) g_error_free(error);
    g_object_unref(notification);
}

void LibnotifyNotifier::GiveUp(const std::string& why) {
    m_failed = true;
    log::Warning("desktop notifications: {}; no more are shown this run", why);
}

}  // namespace engine
