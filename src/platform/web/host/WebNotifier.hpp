#pragma once
// The host's reminders as the browser's notifications, where the person granted them
// (Notification.permission "granted"; asking is WebGrownUpConsent's, behind the gate).
// Shown through the service worker's registration where there is one (phones allow no
// other way), else as a page's Notification. Each carries its reminder's key and extra
// data: opening it while a page of the game is open brings that page to the front and
// hands the data back here (the service worker posts it, or the page's own notification
// tells it); with no page open the service worker opens one with ?notification=KEY, a
// launch through that notification. One at a time, for the page's life.

#include "host/Notifier.hpp"

namespace fp::platform::web {

class WebNotifier final : public host::Notifier {
public:
    explicit WebNotifier(Opened opened);
    ~WebNotifier() override;
    WebNotifier(const WebNotifier&) = delete;
    WebNotifier& operator=(const WebNotifier&) = delete;

    void show(int key, const std::string& title, const std::string& message,
              const std::string& actionLabel, runtime::Value extraData) override;

    // From the page: a notification of ours was opened, with its extra data as JSON.
    static void openedInPage(const char* extraDataJson);

private:
    Opened opened_;
};

}  // namespace fp::platform::web
