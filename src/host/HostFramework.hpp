#pragma once
// The host framework: outside the game, it knows only the shared slot and the value
// type. It puts its function into the slot `__orvel_api__` (see HostOptions for when) and
// answers every host command: toasts, the host log and automation events, local
// notifications, remote configuration, shortcuts, simulated ads, platform facts.
//
// UI thread only. Call tick() once per runtime tick, after the runtime's own tick: it
// installs the function when due and calls the game's callbacks (remote configuration
// handlers, ad complete handlers), which are therefore always called from the UI thread,
// never from inside the command that handed them over.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/AlertQueue.hpp"
#include "host/HostLog.hpp"
#include "host/HostOptions.hpp"
#include "host/NotificationStore.hpp"
#include "host/Notifier.hpp"
#include "host/ShortcutMaker.hpp"
#include "host/SimulatedAds.hpp"
#include "host/ToastQueue.hpp"
#include "runtime/Value.hpp"

namespace fp::host {

class HostFramework {
public:
    static constexpr const char* SLOT_NAME = "__orvel_api__";

    // Receives {"kind":"host","command":...,"payload":...,"ms":...} for every call.
    using EventSink = std::function<void(const nlohmann::json& event)>;

    explicit HostFramework(HostOptions options);
    ~HostFramework();  // takes its function out of the slot
    HostFramework(const HostFramework&) = delete;
    HostFramework& operator=(const HostFramework&) = delete;

    void tick(double nowMs);
    // The earliest time on the session's clock at which tick() has something to do or what
    // the host shows changes: `nowMs` for calls waiting to be made, else the install, a
    // toast's start or end, an ad card's countdown or end, a pending notification, the next
    // look at the session bus; infinity when nothing waits.
    double nextDueMs(double nowMs) const;
    bool installed() const { return installed_; }

    // Answers one command as the game's bridge sends it; `payload` none means no payload.
    runtime::Value handle(const std::string& command, const runtime::Value& payload);

    void setEventSink(EventSink sink) { sink_ = std::move(sink); }
    // The app comes to the front, through a notification with this extra data (a record)
    // or not (none).
    void activate(const runtime::Value& notification);
    // The window came to the front. The first time is the launch itself, which keeps the
    // notification it was launched through.
    void cameToFront();
    // Called (on the UI thread, from tick) with the extra data of a shown notification the
    // user opened; it should bring the app to the front through activate(). Unset: the
    // host calls activate() itself.
    void setOpenedHandler(std::function<void(const runtime::Value& extraData)> handler) {
        openedHandler_ = std::move(handler);
    }
    // A device message for the handler the game registered (nothing without one); it is
    // called on the next tick.
    void sendDeviceMessage(const runtime::Value& message);
    // A newer remote configuration; its `scIcon` names an image file, relative to `baseDir`.
    void deliverRemoteConfig(const runtime::Value& record,
                             const std::filesystem::path& baseDir = {});

    ToastQueue& toasts() { return toasts_; }
    SimulatedAds& ads() { return ads_; }
    const AlertQueue& alerts() const { return alerts_; }
    // An ad card or an alert is up: the game gets no pointer input.
    bool modalShown() const { return ads_.card().has_value() || alerts_.current(); }
    // The close button of the ad card; nothing when the card has none.
    void closeAd();
    // A button of the alert showing: yes (true) or no.
    void chooseAlert(bool yes);
    const NotificationStore& notifications() const { return notifications_; }
    bool storeLogoVisible() const { return storeLogoVisible_; }
    // Shortcuts asked for so far, as {name, url, icon bytes, path written}.
    const std::vector<runtime::Value>& shortcuts() const { return shortcutsAsked_; }

private:
    using Handler = runtime::Value (HostFramework::*)(const runtime::Value& payload);
    static const std::map<std::string_view, Handler>& handlers();

    double now() const { return options_.clock ? options_.clock() : nowMs_; }
    // Wall-clock seconds; in automation they follow the virtual clock from the start.
    double unixNow() const;
    // The same at `sessionMs` on the session's clock.
    double unixAt(double sessionMs) const;
    void showDueNotifications();
    void openedThroughNotification(const runtime::Value& extraData);
    void event(nlohmann::json fields);
    void openPage(const std::string& url, const char* what);
    void recordAdChanges();
    void install();
    void record(const std::string& command, const runtime::Value& payload, bool known);
    void callLater(runtime::Value callback, runtime::Value::List args = {});
    void offerRemoteConfig();
    // Whether the host has video ads to show (only simulated ones, when asked for).
    bool videoAdsShown() const;

    runtime::Value onApiInit(const runtime::Value& payload);
    runtime::Value onPlatformId(const runtime::Value& payload);
    runtime::Value onIsAmazon(const runtime::Value& payload);
    runtime::Value onIsTv(const runtime::Value& payload);
    runtime::Value onShowInfo(const runtime::Value& payload);
    runtime::Value onAlert(const runtime::Value& payload);
    runtime::Value onAddNotification(const runtime::Value& payload);
    runtime::Value onGetNotificationData(const runtime::Value& payload);
    runtime::Value onCancelNotification(const runtime::Value& payload);
    runtime::Value onDeviceMessageHandler(const runtime::Value& payload);
    runtime::Value onRemoteConfigHandler(const runtime::Value& payload);
    runtime::Value onCreateShortcut(const runtime::Value& payload);
    runtime::Value onNoMoreAds(const runtime::Value& payload);
    runtime::Value onSceneChangeAd(const runtime::Value& payload);
    runtime::Value onEmbedUiAd(const runtime::Value& payload);
    runtime::Value onBannerVisible(const runtime::Value& payload);
    runtime::Value onShowAppDetail(const runtime::Value& payload);
    runtime::Value onOpenPublisherPage(const runtime::Value& payload);
    runtime::Value onVideoAdReady(const runtime::Value& payload);
    runtime::Value onShowVideoAd(const runtime::Value& payload);
    runtime::Value onShowLogo(const runtime::Value& payload);
    runtime::Value onHideLogo(const runtime::Value& payload);
    runtime::Value answerNone(const runtime::Value& payload);

    HostOptions options_;
    HostLog log_;
    NotificationStore notifications_;
    std::unique_ptr<Notifier> notifier_;        // none: due reminders are events only
    std::unique_ptr<ShortcutMaker> shortcuts_;  // none: shortcuts are only recorded
    ToastQueue toasts_;
    SimulatedAds ads_;
    AlertQueue alerts_;
    EventSink sink_;
    // The slot's function holds this weakly, so a bridge that outlives the host calls nothing.
    std::shared_ptr<HostFramework*> self_;

    bool installed_ = false;
    double nowMs_ = 0;
    double startUnix_ = 0;
    bool cameToFront_ = false;
    std::function<void(const runtime::Value&)> openedHandler_;
    bool storeLogoVisible_ = false;
    runtime::Value launchData_;
    runtime::Value remoteConfigHandler_;
    runtime::Value remoteConfig_;  // the newest record, none until there is one
    runtime::Value deviceMessageHandler_;
    std::vector<runtime::Value> shortcutsAsked_;
    std::vector<std::pair<runtime::Value, runtime::Value::List>> pendingCalls_;
};

}  // namespace fp::host
