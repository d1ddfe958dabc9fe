#include "platform/SessionBusProbe.hpp"

#include <gio/gio.h>

#include <cstdlib>
#include <memory>

namespace fp::platform {

namespace {

// What the connection attempt and the bound leave behind; freed by the attempt's callback,
// which may come after the probe has stopped waiting (a cancelled handshake).
struct Attempt {
    bool done = false;
    bool connected = false;
};

void finished(GObject*, GAsyncResult* result, gpointer data) {
    std::unique_ptr<std::shared_ptr<Attempt>> attempt(static_cast<std::shared_ptr<Attempt>*>(data));
    GDBusConnection* connection = g_dbus_connection_new_for_address_finish(result, nullptr);
    (*attempt)->done = true;
    (*attempt)->connected = connection != nullptr;
    if (connection) {
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
    }
}

gboolean timedOut(gpointer data) {
    *static_cast<bool*>(data) = true;
    return G_SOURCE_REMOVE;
}

}  // namespace

bool SessionBusProbe::answersWithin(const std::string& address, std::chrono::milliseconds bound) {
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GCancellable* cancellable = g_cancellable_new();
    auto attempt = std::make_shared<Attempt>();
    g_dbus_connection_new_for_address(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, cancellable, finished, new std::shared_ptr<Attempt>(attempt));
    bool late = false;
    GSource* timer = g_timeout_source_new(static_cast<guint>(bound.count()));
    g_source_set_callback(timer, timedOut, &late, nullptr);
    g_source_attach(timer, context);
    while (!attempt->done && !late) g_main_context_iteration(context, TRUE);
    g_source_destroy(timer);
    g_source_unref(timer);
    if (!attempt->done) {
        // Stop the handshake and give its callback a moment to run here; should it come
        // later still, it finds its own share of the attempt.
        g_cancellable_cancel(cancellable);
        late = false;
        GSource* grace = g_timeout_source_new(100);
        g_source_set_callback(grace, timedOut, &late, nullptr);
        g_source_attach(grace, context);
        while (!attempt->done && !late) g_main_context_iteration(context, TRUE);
        g_source_destroy(grace);
        g_source_unref(grace);
    }
    g_object_unref(cancellable);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return attempt->connected;
}

std::string SessionBusProbe::leaveOutAWedgedBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address || std::string(address) == kDisabled) return {};
    if (answersWithin(address, kBound)) return {};
    setenv("DBUS_SESSION_BUS_ADDRESS", kDisabled, 1);
    return "the session bus did not answer within " + std::to_string(kBound.count()) +
           " ms; going on without it (no desktop notifications in this run)";
}

}  // namespace fp::platform
