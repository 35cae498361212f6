/*
 * Shows desktop notifications through a libnotify that is loaded at run time. Show loads and
 * initialises the library on first use, then creates, shows and releases one notification per
 * call. A failure to load, initialise or show sets m_failed, and later calls return at once.
 * m_started records separately that init succeeded, which is what the destructor goes by.
 */
#include "platform/services/LibnotifyNotifier.h"

#include <libnotify/notify.h>

#include "platform/log/Log.h"
#include "platform/util/SharedLibrary.h"

namespace engine {

namespace {

// libnotify is opened with the first notification: it brings GLib's object
// system, GIO and the picture loaders, which a run that shows none never needs.
struct NotifyApi {
    // decltype takes each signature from the headers without using the symbol, so these pointers
    // add no link-time dependency.
    decltype(&::notify_init) init = nullptr;
    decltype(&::notify_uninit) uninit = nullptr;
    decltype(&::notify_notification_new) create = nullptr;
    decltype(&::notify_notification_show) show = nullptr;
    decltype(&::g_error_free) freeError = nullptr;
    decltype(&::g_object_unref) unref = nullptr;
};

// The static is filled on the first call and keeps its result, error included, so a failed load is
// not tried again.
const Expected<NotifyApi>& Notify() {
    static const Expected<NotifyApi> api = []() -> Expected<NotifyApi> {
        auto library = SharedLibrary::Open("libnotify.so.4");
        if (!library) return library.error();
        NotifyApi bound;
        library->Bind(bound.init, "notify_init");
        library->Bind(bound.uninit, "notify_uninit");
        library->Bind(bound.create, "notify_notification_new");
        library->Bind(bound.show, "notify_notification_show");
        // GLib's, found through the libraries libnotify brought in.
        library->Bind(bound.freeError, "g_error_free");
        library->Bind(bound.unref, "g_object_unref");
        if (Status all = library->Bound(); !all) return all.error();
        return bound;
    }();
    return api;
}

}  // namespace

LibnotifyNotifier::~LibnotifyNotifier() {
    // m_started implies that Notify() holds a bound table, so it can be dereferenced unchecked.
    if (m_started) Notify()->uninit();
}

void LibnotifyNotifier::Show(const std::string& title, const std::string& body) {
    if (m_failed) return;
    if (!m_started) {
        if (!Notify()) {
            GiveUp(Notify().error().message);
            return;
        }
        if (!Notify()->init(m_appName.c_str())) {
            GiveUp("libnotify did not start");
            return;
        }
        m_started = true;
    }
    const NotifyApi& notify = *Notify();
    NotifyNotification* notification = notify.create(title.c_str(), body.c_str(), nullptr);
    GError* error = nullptr;
    if (notify.show(notification, &error)) {
        ++m_shown;
    } else {
        // The message belongs to the GError, so it must be used before freeError below.
        GiveUp(error ? error->message : "the notification service refused it");
    }
    if (error) notify.freeError(error);
    // Drops the reference that create returned, whether or not the notification was shown.
    notify.unref(notification);
}

void LibnotifyNotifier::GiveUp(const std::string& why) {
    m_failed = true;
    log::Warning("desktop notifications: {}; no more are shown this run", why);
}

}  // namespace engine
