// Desktop notifications through libnotify, against a session bus of the
// test's own: a stand-in notification service on it hears what is shown,
// and a bus without one costs a single warning.

#include <fcntl.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "platform/log/Log.h"
#include "platform/services/LibnotifyNotifier.h"

namespace {

// GDBus checks replies against these signatures, so the answers in OnCall have to match the "out"
// arguments: one u for Notify, four strings for GetServerInformation. Counted from zero, the "in"
// arguments 3 and 4 of Notify are the title and the text.
constexpr const char* INTERFACE = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
  </interface>
</node>)";

// A private session bus (dbus-daemon) for the test's lifetime.
class SessionBus {
public:
    // Starts the daemon as a child process and reads the address it prints through a pipe. If the
    // pipe, the fork or the exec fails, the address stays empty, which is what the tests check
    // first.
    SessionBus() {
        int out[2];
        if (pipe(out) != 0) return;
        m_daemon = fork();
        if (m_daemon == 0) {
            // The daemon prints its address to standard output, which from here on is the write
            // end of the pipe.
            dup2(out[1], STDOUT_FILENO);
            const int nowhere = open("/dev/null", O_WRONLY);
            dup2(nowhere, STDERR_FILENO);
            close(out[0]);
            // With --nofork the daemon stays in this very process, so m_daemon is the right one to
            // signal and wait for.
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address",
                   nullptr);
            // Reached only if the exec fails. _exit skips the exit handlers and stream buffers
            // copied from the parent, which would otherwise run or be written twice.
            _exit(127);
        }
        // While the parent held this end open, the read below would never see the end of the pipe
        // if the child died without printing a line.
        close(out[1]);
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') m_address += c;
        close(out[0]);
    }
    ~SessionBus() {
        // The test for a positive value matters: kill with -1 would signal every process this user
        // may signal.
        if (m_daemon > 0) {
            kill(m_daemon, SIGTERM);
            // Collects the child's exit status, so that no zombie process is left behind.
            waitpid(m_daemon, nullptr, 0);
        }
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    const std::string& address() const { return m_address; }

private:
    pid_t m_daemon = -1;
    std::string m_address;
};

// The desktop's notification service, on its own thread and main loop.
class NotificationService {
public:
    // Waits until Run has reported whether it owns the bus name, so a test can send as soon as the
    // object exists. The future also makes the thread's writes to m_context and m_loop visible to
    // the destructor.
    explicit NotificationService(const std::string& address) {
        std::promise<bool> ready;
        auto started = ready.get_future();
        // Started in the body and not in the initializer list: m_thread is declared first, and the
        // members Run uses have to be initialized before it starts.
        m_thread = std::thread([this, address, &ready] { Run(address, ready); });
        m_ready = started.get();
    }
    ~NotificationService() {
        if (m_loop) {
            // Queues the quit into the loop's own context. A direct g_main_loop_quit could come
            // before g_main_loop_run and be lost, whereas a queued one waits until the loop runs.
            g_main_context_invoke(
                m_context,
                [](gpointer loop) {
                    g_main_loop_quit(static_cast<GMainLoop*>(loop));
                    return G_SOURCE_REMOVE;
                },
                m_loop);
        }
        if (m_thread.joinable()) m_thread.join();
    }
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    bool ready() const { return m_ready; }
    // Returns a copy made under the lock, because OnCall appends from the service's thread.
    std::vector<std::pair<std::string, std::string>> shown() const {
        std::lock_guard lock(m_mutex);
        return m_shown;
    }

private:
    // Static because GDBus takes a plain function pointer; self is the user data given at
    // registration. It runs on the service's thread, and each branch answers the invocation, as
    // the caller waits for a reply and the answer also releases the invocation.
    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                       const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                       gpointer self) {
        auto* service = static_cast<NotificationService*>(self);
        const std::string name = method;
        if (name == "Notify") {
            const gchar* summary = nullptr;
            const gchar* body = nullptr;
            // The & in "&s" borrows the string from parameters, so it must not be freed. The
            // strings copied into m_shown outlive the call.
            g_variant_get_child(parameters, 3, "&s", &summary);
            g_variant_get_child(parameters, 4, "&s", &body);
            {
                // The entry is stored before the reply goes out, so a caller that has its answer
                // will find the notification in shown().
                std::lock_guard lock(service->m_mutex);
                service->m_shown.emplace_back(summary, body);
            }
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
        } else if (name == "GetServerInformation") {
            g_dbus_method_invocation_return_value(
                invocation, g_variant_new("(ssss)", "stand-in", "glimrath tests", "1", "1.2"));
        } else if (name == "GetCapabilities") {
            const gchar* capabilities[] = {"body", nullptr};
            // "^as" builds the string array from a C array and finds its end by the closing null
            // pointer.
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
        } else {
            // Answers CloseNotification, which has no "out" arguments, so null serves as the empty
            // reply.
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    // The whole life of the service thread: connect, register the object, take the name, report
    // the outcome, serve calls until told to quit, then release everything.
    void Run(const std::string& address, std::promise<bool>& ready) {
        m_context = g_main_context_new();
        // GDBus delivers calls to the context that is the thread's default at registration.
        // Without this push they would go to the global context, which this thread does not run.
        g_main_context_push_thread_default(m_context);
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(INTERFACE, nullptr);
        bool owned = false;
        if (connection && node) {
            const GDBusInterfaceVTable vtable{&NotificationService::OnCall, nullptr, nullptr, {}};
            // Registered before the name is requested, so that no call sent to the name can arrive
            // without an object to answer it.
            g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                              node->interfaces[0], &vtable, this, nullptr, nullptr);
            GVariant* reply = g_dbus_connection_call_sync(
                connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
            if (reply) {
                guint32 result = 0;
                g_variant_get(reply, "(u)", &result);
                owned = result == 1;  // the primary owner
                g_variant_unref(reply);
            }
        }
        // Made only when the name is owned; a null m_loop tells the destructor that there is
        // nothing to quit. It has to be set before the promise, which lets the constructor return.
        if (owned) m_loop = g_main_loop_new(m_context, FALSE);
        // Comes before the loop, which returns only once the destructor quits it. It is reached on
        // failure too, as the constructor would otherwise wait forever.
        ready.set_value(owned);
        if (m_loop) {
            g_main_loop_run(m_loop);
            g_main_loop_unref(m_loop);
        }
        if (node) g_dbus_node_info_unref(node);
        if (connection) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        g_main_context_pop_thread_default(m_context);
        g_main_context_unref(m_context);
    }

    std::thread m_thread;
    GMainContext* m_context = nullptr;
    GMainLoop* m_loop = nullptr;
    bool m_ready = false;
    // Guards m_shown, and is mutable so that the const shown() can lock it.
    mutable std::mutex m_mutex;
    std::vector<std::pair<std::string, std::string>> m_shown;
};

TEST(LibnotifyNotifier, TheDesktopsNotificationServiceShowsTitleAndText) {
    SessionBus bus;
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    // Set before the notifier exists, because this variable is how a D-Bus client finds its
    // session bus. Locals are destroyed in reverse order, so the service leaves the bus before the
    // daemon is stopped.
    platformtest::ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", bus.address());
    NotificationService service(bus.address());
    ASSERT_TRUE(service.ready());
    engine::log::Capture capture;
    {
        engine::LibnotifyNotifier notifier("Glimrath");
        notifier.Show("Your fist is ready!", "New stages are waiting.");
        notifier.Show("Daily challenge", "Clear it for a prize.");
        EXPECT_EQ(notifier.shown(), 2);
    }
    EXPECT_EQ(service.shown(), (std::vector<std::pair<std::string, std::string>>{
                                   {"Your fist is ready!", "New stages are waiting."},
                                   {"Daily challenge", "Clear it for a prize."}}));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(LibnotifyNotifier, WithoutANotificationServiceItWarnsOnceAndStopsTrying) {
    // The bus runs, but no NotificationService is started on it, so the failure comes from the
    // missing service and not from a missing bus.
    SessionBus bus;
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    platformtest::ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", bus.address());
    engine::log::Capture capture;
    engine::LibnotifyNotifier notifier("Glimrath");
    notifier.Show("One", "");
    notifier.Show("Two", "");
    EXPECT_EQ(notifier.shown(), 0);
    // Two calls to Show leave one line: the second must not repeat the warning.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("desktop notifications:"));
}

}  // namespace
