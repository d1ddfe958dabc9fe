#include "host/DesktopNotifier.hpp"

#include <gio/gio.h>

#include <chrono>

#include "runtime/AppIdentity.hpp"

namespace fp::host {

namespace {

constexpr const char* SERVICE = "org.freedesktop.Notifications";
constexpr const char* PATH = "/org/freedesktop/Notifications";
constexpr int CALL_TIMEOUT_MS = 5000;
constexpr auto DRAIN_LIMIT = std::chrono::milliseconds(2000);

std::string validUtf8(const std::string& text) {
    gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    std::string out = valid;
    g_free(valid);
    return out;
}

std::string messageOf(GError* error) {
    std::string text = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}

}  // namespace

struct DesktopNotifier::Bus {
    GMainContext* context = nullptr;
    GDBusConnection* connection = nullptr;
    GCancellable* cancellable = nullptr;
    guint subscription = 0;
    int pendingCalls = 0;
};

namespace {

struct NotifyCall {
    DesktopNotifier* owner;
    DesktopNotifier::Bus* bus;
    std::uint64_t show;
    runtime::Value extraData;
};

void onNotifyReply(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<NotifyCall> call(static_cast<NotifyCall*>(data));
    --call->bus->pendingCalls;
    GError* error = nullptr;
    GDBusMessage* reply =
        g_dbus_connection_send_message_with_reply_finish(G_DBUS_CONNECTION(source), result, &error);
    if (!reply) {
        if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
            call->owner->unanswered(call->show, messageOf(error));
        } else {
            g_error_free(error);
            call->owner->unanswered(call->show, "");
        }
        return;
    }
    if (g_dbus_message_to_gerror(reply, &error)) {
        call->owner->unanswered(call->show, messageOf(error));
    } else {
        GVariant* body = g_dbus_message_get_body(reply);
        const char* sender = g_dbus_message_get_sender(reply);
        if (body && sender && g_variant_is_of_type(body, G_VARIANT_TYPE("(u)"))) {
            guint32 id = 0;
            g_variant_get(body, "(u)", &id);
            call->owner->answered(call->show, id, sender, std::move(call->extraData));
        } else {
            call->owner->unanswered(call->show, "the notification service answered Notify oddly");
        }
    }
    g_object_unref(reply);
}

void onSignal(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* name,
              GVariant* parameters, gpointer data) {
    auto* owner = static_cast<DesktopNotifier*>(data);
    if (!sender) return;
    guint32 id = 0;
    if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
        const gchar* action = nullptr;
        g_variant_get(parameters, "(u&s)", &id, &action);
        owner->signalled(sender, name, id, action);
    } else if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
        guint32 reason = 0;
        g_variant_get(parameters, "(uu)", &id, &reason);
        owner->signalled(sender, name, id, "");
    }
}

}  // namespace

DesktopNotifier::DesktopNotifier(Log log, Opened opened)
    : log_(std::move(log)), opened_(std::move(opened)) {}

DesktopNotifier::~DesktopNotifier() {
    if (!bus_) return;
    opened_ = nullptr;
    log_ = nullptr;
    // Calls still out complete as cancelled; their callbacks must run before we go.
    g_cancellable_cancel(bus_->cancellable);
    auto deadline = std::chrono::steady_clock::now() + DRAIN_LIMIT;
    while (bus_->pendingCalls > 0 && std::chrono::steady_clock::now() < deadline) {
        if (!g_main_context_iteration(bus_->context, FALSE)) g_usleep(1000);
    }
    if (bus_->connection) {
        if (bus_->subscription)
            g_dbus_connection_signal_unsubscribe(bus_->connection, bus_->subscription);
        g_dbus_connection_close_sync(bus_->connection, nullptr, nullptr);
        g_object_unref(bus_->connection);
    }
    while (g_main_context_iteration(bus_->context, FALSE)) {
    }
    g_object_unref(bus_->cancellable);
    g_main_context_unref(bus_->context);
}

bool DesktopNotifier::connect() {
    if (tried_) return bus_ && bus_->connection;
    tried_ = true;
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!address) {
        failed("no session bus: " + messageOf(error));
        return false;
    }
    bus_ = std::make_unique<Bus>();
    bus_->context = g_main_context_new();
    bus_->cancellable = g_cancellable_new();
    g_main_context_push_thread_default(bus_->context);
    bus_->connection = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, bus_->cancellable, &error);
    if (bus_->connection) {
        g_dbus_connection_set_exit_on_close(bus_->connection, FALSE);
        // Which sender may speak for a notification is checked per notification.
        bus_->subscription = g_dbus_connection_signal_subscribe(
            bus_->connection, nullptr, SERVICE, nullptr, PATH, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
            onSignal, this, nullptr);
    }
    g_main_context_pop_thread_default(bus_->context);
    g_free(address);
    if (!bus_->connection) {
        failed("cannot reach the session bus: " + messageOf(error));
        return false;
    }
    return true;
}

void DesktopNotifier::show(int key, const std::string& title, const std::string& message,
                           const std::string& actionLabel, runtime::Value extraData) {
    if (!connect()) return;
    const std::uint64_t number = ++lastShow_;
    awaiting_[number] = key;
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    g_variant_builder_add(&actions, "s", "default");
    g_variant_builder_add(&actions, "s", validUtf8(actionLabel).c_str());
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    GDBusMessage* call = g_dbus_message_new_method_call(SERVICE, PATH, SERVICE, "Notify");
    g_dbus_message_set_body(
        call, g_variant_new(
                  "(susssasa{sv}i)", runtime::AppIdentity::current().notificationName.c_str(), 0u,
                  "", validUtf8(title).c_str(), validUtf8(message).c_str(), &actions, &hints, -1));
    g_main_context_push_thread_default(bus_->context);
    ++bus_->pendingCalls;
    g_dbus_connection_send_message_with_reply(
        bus_->connection, call, G_DBUS_SEND_MESSAGE_FLAGS_NONE, CALL_TIMEOUT_MS, nullptr,
        bus_->cancellable, onNotifyReply,
        new NotifyCall{this, bus_.get(), number, std::move(extraData)});
    g_main_context_pop_thread_default(bus_->context);
    g_object_unref(call);
}

void DesktopNotifier::poll() {
    if (!bus_) return;
    while (g_main_context_iteration(bus_->context, FALSE)) {
    }
}

void DesktopNotifier::answered(std::uint64_t show, std::uint32_t id, const std::string& sender,
                               runtime::Value extraData) {
    auto it = awaiting_.find(show);
    if (it == awaiting_.end()) return;
    shown_[id] = Shown{it->second, sender, std::move(extraData)};
    awaiting_.erase(it);
}

void DesktopNotifier::unanswered(std::uint64_t show, const std::string& why) {
    awaiting_.erase(show);
    if (!why.empty()) failed(why);
}

void DesktopNotifier::failed(const std::string& why) {
    if (reportedFailure_) return;
    reportedFailure_ = true;
    if (log_) log_("desktop notifications are not shown: " + why);
}

void DesktopNotifier::signalled(const std::string& sender, const std::string& name,
                                std::uint32_t id, const std::string& action) {
    auto it = shown_.find(id);
    if (it == shown_.end() || it->second.sender != sender) return;
    if (name == "ActionInvoked") {
        if (action != "default") return;
        runtime::Value extraData = std::move(it->second.extraData);
        shown_.erase(it);
        if (opened_) opened_(extraData);
    } else if (name == "NotificationClosed") {
        shown_.erase(it);
    }
}

}  // namespace fp::host
