#pragma once
// A private session bus for one test: its own dbus-daemon, made the session bus of this
// process (DBUS_SESSION_BUS_ADDRESS) while it lives, and stopped with it. Also a small
// notification service on that bus, serving org.freedesktop.Notifications on its own thread
// and recording every Notify and CloseNotification call.

#include <fcntl.h>
#include <gio/gio.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fp::test {

class PrivateBus {
public:
    PrivateBus() {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            int quiet = ::open("/dev/null", O_WRONLY);  // its notes on fd limits
            if (quiet >= 0) ::dup2(quiet, 2);
            ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile",
                     "--print-address=1", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // The address line, within five seconds.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        char c;
        while (std::chrono::steady_clock::now() < deadline && ::read(out[0], &c, 1) == 1) {
            if (c == '\n') break;
            address_ += c;
        }
        ::close(out[0]);
        if (address_.empty()) {
            stop();
            throw std::runtime_error("dbus-daemon gave no address");
        }
        const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (old) saved_ = old;
        hadOld_ = old != nullptr;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    }
    ~PrivateBus() {
        if (hadOld_)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", saved_.c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        stop();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const std::string& address() const { return address_; }

    // A new connection to the bus (the caller unrefs it).
    GDBusConnection* connect() const {
        return g_dbus_connection_new_for_address_sync(
            address_.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
    }

private:
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    std::string address_;
    std::string saved_;
    bool hadOld_ = false;
};

// What the service was asked to show.
struct NotifyCall {
    std::string appName, icon, summary, body;
    std::vector<std::string> actions;
    int expireTimeout = 0;
    unsigned id = 0;  // the id the service answered
};

class NotificationService {
public:
    explicit NotificationService(const PrivateBus& bus) {
        connection_ = bus.connect();
        if (!connection_) throw std::runtime_error("cannot connect to the private bus");
        context_ = g_main_context_new();
        loop_ = g_main_loop_new(context_, FALSE);
        thread_ = std::thread([this] { serve(); });
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, std::chrono::seconds(5), [this] { return ready_; }))
            throw std::runtime_error("the notification service did not start");
    }
    ~NotificationService() {
        // A quit sent before the loop runs would be lost; this one waits for it.
        g_main_context_invoke(
            context_,
            [](gpointer loop) {
                g_main_loop_quit(static_cast<GMainLoop*>(loop));
                return G_SOURCE_REMOVE;
            },
            loop_);
        thread_.join();
        g_main_loop_unref(loop_);
        g_main_context_unref(context_);
        g_object_unref(connection_);
    }
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    std::vector<NotifyCall> calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // The ids asked to be closed, in order.
    std::vector<unsigned> closed() {
        std::lock_guard lock(mutex_);
        return closed_;
    }
    // Sends one of the service's signals, as the service does when the user acts.
    void actionInvoked(unsigned id, const char* action) {
        g_dbus_connection_emit_signal(connection_, nullptr, "/org/freedesktop/Notifications",
                                      "org.freedesktop.Notifications", "ActionInvoked",
                                      g_variant_new("(us)", id, action), nullptr);
        g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
    }

private:
    static constexpr const char* XML =
        "<node><interface name='org.freedesktop.Notifications'>"
        "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='s' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='as' direction='in'/>"
        "<arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
        "<arg type='u' direction='out'/></method>"
        "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
        "<signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>"
        "<signal name='NotificationClosed'><arg type='u'/><arg type='u'/></signal>"
        "</interface></node>";

    static void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                       const gchar* method, GVariant* parameters,
                       GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<NotificationService*>(data);
        if (std::string(method) == "CloseNotification") {
            guint32 id = 0;
            g_variant_get(parameters, "(u)", &id);
            {
                std::lock_guard lock(self->mutex_);
                self->closed_.push_back(id);
            }
            g_dbus_method_invocation_return_value(invocation, nullptr);
            // Reason 3: closed by a CloseNotification call.
            g_dbus_connection_emit_signal(self->connection_, nullptr, "/org/freedesktop/Notifications",
                                          "org.freedesktop.Notifications", "NotificationClosed",
                                          g_variant_new("(uu)", id, 3u), nullptr);
            return;
        }
        if (std::string(method) != "Notify") return;
        const gchar *app, *icon, *summary, *body;
        guint32 replaces;
        GVariantIter* actions;
        GVariant* hints;
        gint32 expire;
        g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary,
                      &body, &actions, &hints, &expire);
        NotifyCall call{app, icon, summary, body, {}, expire, 0};
        const gchar* action;
        while (g_variant_iter_next(actions, "&s", &action)) call.actions.push_back(action);
        g_variant_iter_free(actions);
        g_variant_unref(hints);
        {
            std::lock_guard lock(self->mutex_);
            call.id = ++self->lastId_;
        }
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", call.id));
        // Seen only once the answer is queued: a signal sent on seeing it goes out after the
        // answer, so the game knows the id by the time the signal comes.
        std::lock_guard lock(self->mutex_);
        self->calls_.push_back(call);
    }

    void serve() {
        GMainContext* context = context_;
        g_main_context_push_thread_default(context);
        GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(XML, nullptr);
        static const GDBusInterfaceVTable vtable = {onCall, nullptr, nullptr, {}};
        guint object = g_dbus_connection_register_object(
            connection_, "/org/freedesktop/Notifications", info->interfaces[0], &vtable, this,
            nullptr, nullptr);
        GVariant* owned = g_dbus_connection_call_sync(
            connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u), nullptr,
            G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        if (owned) g_variant_unref(owned);
        {
            std::lock_guard lock(mutex_);
            ready_ = true;
        }
        changed_.notify_all();
        g_main_loop_run(loop_);
        g_dbus_connection_unregister_object(connection_, object);
        g_dbus_node_info_unref(info);
        g_main_context_pop_thread_default(context);
    }

    GDBusConnection* connection_ = nullptr;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ready_ = false;
    unsigned lastId_ = 0;
    std::vector<NotifyCall> calls_;
    std::vector<unsigned> closed_;
};

}  // namespace fp::test
