#pragma once
// Shows notifications on the desktop through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus, spoken with GLib's GDBus), and hears
// when one of ours is opened through its default action.
//
// UI thread only. The bus is reached at the first show; answers and signals are delivered
// by poll(), so `opened` runs on the UI thread. Without a session bus or a notification
// service it writes one line to `log` and shows nothing; nothing fails. An "opened" signal
// counts only when it comes from the service that showed that notification. Each
// notification is shown under the caller's key (the reminder's id). A shown notification
// stays until the player opens or dismisses it: the game only ever cancels pending ones.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host/Notifier.hpp"
#include "runtime/Value.hpp"

namespace fp::host {

class DesktopNotifier final : public Notifier {
public:
    DesktopNotifier(Log log, Opened opened);
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // Texts that are not UTF-8 are shown with their bad bytes replaced.
    void show(int key, const std::string& title, const std::string& message,
              const std::string& actionLabel, runtime::Value extraData) override;
    void poll() override;
    // A show not answered yet, or a shown notification that can be opened.
    bool expectsAnswers() const override { return bus_ && (!awaiting_.empty() || !shown_.empty()); }

    // What the bus calls back; internal.
    struct Bus;
    void answered(std::uint64_t show, std::uint32_t notificationId, const std::string& sender,
                  runtime::Value extraData);
    void unanswered(std::uint64_t show, const std::string& why);  // `why` empty: cancelled
    void failed(const std::string& why);
    void signalled(const std::string& sender, const std::string& name, std::uint32_t id,
                   const std::string& action);

private:
    bool connect();

    struct Shown {
        int key = 0;
        std::string sender;  // the service's unique bus name
        runtime::Value extraData;
    };

    Log log_;
    Opened opened_;
    std::unique_ptr<Bus> bus_;
    bool tried_ = false;
    bool reportedFailure_ = false;
    std::map<std::uint32_t, Shown> shown_;   // by the service's notification id
    std::map<std::uint64_t, int> awaiting_;  // Notify calls still out: show number -> key
    std::uint64_t lastShow_ = 0;
};

}  // namespace fp::host
