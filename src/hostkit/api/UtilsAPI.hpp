#pragma once
// Host services for the game: platform facts, toasts, analytics, alerts, local
// notifications, device messages, remote configuration, shortcuts, store pages. Every
// operation sends one host command (see HostCommands); queries answer their not-ready
// value (none or false) while the bridge has not found the host. UI thread only.

#include <optional>
#include <string>

#include "runtime/Value.hpp"

namespace fp {

class UtilsAPI {
public:
    UtilsAPI() = delete;

    static std::optional<std::string> platformID();
    static bool isAmazon();
    static bool isTV();
    static void navigateToIndex();
    // `delay` in milliseconds, 3000 when not given.
    static void showInfo(const std::string& info, std::optional<int> delay = {});
    // `data`: a record or none; `toOrvel` false when not given.
    static void track(const std::string& key, const runtime::Value& data = {},
                      std::optional<bool> toOrvel = {});
    static void showAppDetail(const std::string& id);
    static void vibrate();
    // `yesLabel` "YES" when not given; `noLabel` text or none; `handler` callback or none.
    static void alert(const std::string& title, const std::string& message,
                      std::optional<std::string> yesLabel = {}, const runtime::Value& noLabel = {},
                      const runtime::Value& handler = {});
    // `alertLabel` text or none; `extraData` a record or none, given back through
    // getLocalNotificationData when the app is opened through this notification.
    static void setLocalNotification(int id, double seconds, const std::string& title,
                                     const std::string& message,
                                     const runtime::Value& alertLabel = {},
                                     const runtime::Value& extraData = {});
    // The extra data of the notification the app was last opened through: a record or none.
    static runtime::Value getLocalNotificationData();
    static void cancelLocalNotification(int id);
    static void cancelAllLocalNotification();
    static void registerDeviceMessageCallback(const runtime::Value& handler);
    // `handler` is called with one record each time the host has a remote configuration.
    static void registerRemoteConfigCallback(const runtime::Value& handler);
    static void createShortcut(const std::string& name, const std::string& url,
                               const runtime::Value::Bytes& icon);
};

}  // namespace fp
