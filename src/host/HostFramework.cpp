#include "host/HostFramework.hpp"

#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include "host/IntegerOf.hpp"
#include "host/PayloadJson.hpp"
#include "host/RemoteConfigFile.hpp"
#include "host/SystemParts.hpp"
#include "runtime/GlobalSlots.hpp"

namespace fp::host {

using runtime::GlobalSlots;
using runtime::Value;

namespace {

constexpr double DEFAULT_TOAST_MS = 3000;
constexpr const char* DEFAULT_OPEN_LABEL = "Open";
// How often the session bus is looked at while a shown notification may still be opened.
constexpr double kBusPollMs = 100;
constexpr double kWallClockCheckMs = 60000;

double unixSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

HostFramework::HostFramework(HostOptions options)
    : options_(std::move(options)),
      log_(options_.hostLog),
      notifications_(options_.dataDir, options_.writeFile),
      ads_(options_.simulatedAds),
      self_(std::make_shared<HostFramework*>(this)),
      startUnix_(unixSeconds()) {
    if (!options_.remoteConfig.empty())
        remoteConfig_ = RemoteConfigFile::read(options_.remoteConfig);
    auto parts = makeSystemParts(
        options_, [this](const Value& extraData) { openedThroughNotification(extraData); });
    notifier_ = std::move(parts.notifier);
    shortcuts_ = std::move(parts.shortcuts);
    if (options_.launchNotification) {
        const auto* n = notifications_.find(*options_.launchNotification);
        if (n && n->extraData.isRecord()) {
            launchData_ = n->extraData;
        } else if (options_.log) {
            options_.log("no notification " + std::to_string(*options_.launchNotification) +
                         " to launch through: starting as usual");
        }
    }
}

HostFramework::~HostFramework() {
    if (installed_) GlobalSlots::clear(SLOT_NAME);
}

const std::map<std::string_view, HostFramework::Handler>& HostFramework::handlers() {
    static const std::map<std::string_view, Handler> table = {
        {"QUORREL_API_INIT", &HostFramework::onApiInit},
        {"QUORREL_PLATFORM_ID", &HostFramework::onPlatformId},
        {"QUORREL_IS_AMAZON", &HostFramework::onIsAmazon},
        {"QUORREL_IS_TV", &HostFramework::onIsTv},
        {"QUORREL_MORE_GAME", &HostFramework::onOpenPublisherPage},
        {"QUORREL_SHOW_INFO", &HostFramework::onShowInfo},
        {"QUORREL_GOOGLE_ANALYTICS", &HostFramework::answerNone},
        {"QUORREL_SHOW_APP_DETAIL", &HostFramework::onShowAppDetail},
        {"QUORREL_BASE_VIBRATE", &HostFramework::answerNone},
        {"QUORREL_BASE_ALERT", &HostFramework::onAlert},
        {"QUORREL_BASE_ADD_LN", &HostFramework::onAddNotification},
        {"QUORREL_BASE_GET_LN_DATA", &HostFramework::onGetNotificationData},
        {"QUORREL_BASE_CANCEL_LN", &HostFramework::onCancelNotification},
        {"QUORREL_TV_MESSAGE_CB", &HostFramework::onDeviceMessageHandler},
        {"QUORREL_REMOTE_CONFIG_COMPLETE_CB", &HostFramework::onRemoteConfigHandler},
        {"QUORREL_UTIL_CREATE_SHORTCUT", &HostFramework::onCreateShortcut},
        {"QUORREL_NO_MORE_ADS", &HostFramework::onNoMoreAds},
        {"QUORREL_SHOW_SCENE_CHANGE_AD", &HostFramework::onSceneChangeAd},
        {"QUORREL_SHOW_EMBED_UI_AD", &HostFramework::onEmbedUiAd},
        {"QUORREL_SET_BANNER_AD_VISIBLE", &HostFramework::onBannerVisible},
        {"QUORREL_VIDEO_AD_IS_SET", &HostFramework::onVideoAdReady},
        {"QUORREL_VIDEO_AD_IS_READY", &HostFramework::onVideoAdReady},
        {"QUORREL_SHOW_VIDEO_AD", &HostFramework::onShowVideoAd},
        {"QUORREL_SHOW_APP_STORE_LOGO", &HostFramework::onShowLogo},
        {"QUORREL_HIDE_APP_STORE_LOGO", &HostFramework::onHideLogo},
        {"QUORREL_OPEN_APP_STORE", &HostFramework::onOpenPublisherPage},
    };
    return table;
}

void HostFramework::tick(double nowMs) {
    nowMs_ = nowMs;
    showDueNotifications();
    if (notifier_) notifier_->poll();
    for (auto& handler : ads_.finish(nowMs)) callLater(std::move(handler));
    recordAdChanges();

    // Callbacks queued by this round may queue more; those wait for the next tick.
    auto calls = std::exchange(pendingCalls_, {});
    for (const auto& [callback, args] : calls) callback.call(args);

    // Installed at the end of the tick, so the game's first tick ran without a host.
    if (!installed_ && !options_.noHost) {
        bool due = options_.installDelayMs ? nowMs >= *options_.installDelayMs : true;
        if (due) install();
    }
}

double HostFramework::nextDueMs(double nowMs) const {
    if (!pendingCalls_.empty()) return nowMs;
    double next = std::numeric_limits<double>::infinity();
    if (!installed_ && !options_.noHost)
        next = std::min(next, options_.installDelayMs.value_or(nowMs));
    if (const auto& card = ads_.card()) {
        next = std::min(next, card->endMs);
        // A video's countdown shows whole seconds left.
        if (card->kind == AdKind::Video) {
            const double left = card->endMs - nowMs;
            next = std::min(next, card->endMs - 1000 * (std::ceil(left / 1000) - 1));
        }
    }
    if (const Toast* toast = toasts_.next(nowMs))
        next = std::min(next, toast->startMs > nowMs ? toast->startMs : toast->endMs);
    if (!notifications_.pending().empty()) {
        const double nowUnix = unixAt(nowMs);
        for (const auto& n : notifications_.pending())
            next = std::min(next, nowMs + (n.addedAtUnix + n.seconds - nowUnix) * 1000);
        // The wall clock can jump (a suspend, a new time): look again at least every minute.
        next = std::min(next, nowMs + kWallClockCheckMs);
    }
    if (notifier_ && notifier_->expectsAnswers()) next = std::min(next, nowMs + kBusPollMs);
    return std::max(next, nowMs);
}

void HostFramework::install() {
    std::weak_ptr<HostFramework*> weak = self_;
    GlobalSlots::set(SLOT_NAME, Value{Value::Callback{[weak](const Value::List& args) {
                         auto self = weak.lock();
                         if (!self || args.empty()) return Value{};
                         return (*self)->handle(args[0].asText(),
                                                args.size() > 1 ? args[1] : Value{});
                     }}});
    installed_ = true;
}

Value HostFramework::handle(const std::string& command, const Value& payload) {
    auto it = handlers().find(command);
    record(command, payload, it != handlers().end());
    if (it == handlers().end()) return Value{};
    Value answer = (this->*(it->second))(payload);
    recordAdChanges();
    return answer;
}

void HostFramework::event(nlohmann::json fields) {
    fields["ms"] = now();
    if (sink_) sink_(fields);
}

void HostFramework::recordAdChanges() {
    for (const auto& change : ads_.takeChanges()) {
        event({{"kind", "ad"},
               {"ad", SimulatedAds::nameOf(change.kind)},
               {"state", change.opened ? "open" : "closed"}});
    }
}

void HostFramework::closeAd() {
    ads_.close();
    recordAdChanges();
}

void HostFramework::chooseAlert(bool yes) {
    auto answer = alerts_.choose(yes);
    if (!answer) return;
    event({{"kind", "alert"}, {"state", "closed"}, {"choice", yes ? "yes" : "no"}});
    callLater(std::move(answer->first), {Value{answer->second}});
}

void HostFramework::record(const std::string& command, const Value& payload, bool known) {
    nlohmann::json event = {{"kind", "host"},
                            {"command", command},
                            {"payload", PayloadJson::encode(payload)},
                            {"ms", now()}};
    if (sink_) sink_(event);
    if (!known) event["unknown"] = true;
    log_.write(event);
}

void HostFramework::callLater(Value callback, Value::List args) {
    if (callback.isCallback()) pendingCalls_.emplace_back(std::move(callback), std::move(args));
}

void HostFramework::activate(const Value& notification) {
    launchData_ = notification.isRecord() ? notification : Value{};
}

void HostFramework::cameToFront() {
    if (std::exchange(cameToFront_, true)) launchData_ = Value{};
}

double HostFramework::unixNow() const {
    return unixAt(now());
}

double HostFramework::unixAt(double sessionMs) const {
    return options_.automation ? startUnix_ + sessionMs / 1000 : unixSeconds();
}

// Due notifications show once, those that came due while the game was closed included.
void HostFramework::showDueNotifications() {
    for (auto& n : notifications_.takeDue(unixNow())) {
        event({{"kind", "notification"},
               {"id", n.id},
               {"title", PayloadJson::encode(n.title)},
               {"message", PayloadJson::encode(n.message)},
               {"extraData", PayloadJson::encode(n.extraData)}});
        if (!notifier_) continue;
        std::string label = n.alertLabel.asText();
        notifier_->show(n.id, n.title.asText(), n.message.asText(),
                        label.empty() ? DEFAULT_OPEN_LABEL : label, n.extraData);
    }
}

void HostFramework::openedThroughNotification(const Value& extraData) {
    if (openedHandler_)
        openedHandler_(extraData);
    else
        activate(extraData);
}

void HostFramework::sendDeviceMessage(const Value& message) {
    callLater(deviceMessageHandler_, {message});
}

void HostFramework::deliverRemoteConfig(const Value& record, const std::filesystem::path& baseDir) {
    if (!record.isRecord()) return;
    remoteConfig_ = RemoteConfigFile::resolveIcon(record, baseDir);
    offerRemoteConfig();
}

void HostFramework::offerRemoteConfig() {
    if (remoteConfig_.isRecord()) callLater(remoteConfigHandler_, {remoteConfig_});
}

Value HostFramework::onApiInit(const Value&) {
    return Value{};
}

Value HostFramework::onPlatformId(const Value&) {
    const Value& id = options_.deviceProfile["platformID"];
    return id.isText() ? id : Value{};
}

Value HostFramework::onIsAmazon(const Value&) {
    return Value{options_.deviceProfile["isAmazon"].truthy()};
}

Value HostFramework::onIsTv(const Value&) {
    return Value{options_.deviceProfile["isTV"].truthy()};
}

Value HostFramework::onShowInfo(const Value& payload) {
    toasts_.add(payload["info"].asText(), payload["delay"].asNumber(DEFAULT_TOAST_MS), now());
    return Value{};
}

Value HostFramework::onAlert(const Value& payload) {
    Alert alert{payload["title"].asText(), payload["message"].asText(),
                payload["yesLabel"].isText() ? payload["yesLabel"].asText() : "YES", std::nullopt,
                payload["handler"]};
    if (payload["noLabel"].isText()) alert.noLabel = payload["noLabel"].asText();
    event({{"kind", "alert"},
           {"state", "open"},
           {"title", alert.title},
           {"message", alert.message},
           {"yesLabel", alert.yesLabel},
           {"noLabel", alert.noLabel ? nlohmann::json(*alert.noLabel) : nlohmann::json()}});
    alerts_.add(std::move(alert));
    return Value{};
}

Value HostFramework::onAddNotification(const Value& payload) {
    auto id = integerOf(payload["id"].asNumber(NAN));
    if (!id) return Value{};
    notifications_.add({*id, payload["seconds"].asNumber(), unixNow(), payload["title"],
                        payload["message"], payload["alertLabel"], payload["extraData"]});
    return Value{};
}

Value HostFramework::onGetNotificationData(const Value&) {
    return launchData_;
}

// Only what is still pending is cancelled. The game cancels its reminders at every start
// before it schedules them anew, so withdrawing a shown one would take away the reminder that
// came due while the game was closed, just as it is shown.
Value HostFramework::onCancelNotification(const Value& payload) {
    if (payload.isNone()) {
        notifications_.cancelAll();
    } else if (auto id = integerOf(payload["id"].asNumber(NAN))) {
        notifications_.cancel(*id);
    }
    return Value{};
}

Value HostFramework::onDeviceMessageHandler(const Value& payload) {
    deviceMessageHandler_ = payload["handler"];
    return Value{};
}

Value HostFramework::onRemoteConfigHandler(const Value& payload) {
    remoteConfigHandler_ = payload["handler"];
    offerRemoteConfig();
    return Value{};
}

Value HostFramework::onCreateShortcut(const Value& payload) {
    Value shortcut;
    shortcut.set("name", payload["name"]).set("url", payload["url"]).set("icon", payload["icon"]);
    if (shortcuts_) {
        auto written = shortcuts_->make(payload["name"].asText(), payload["url"].asText(),
                                        payload["icon"].asBytes());
        if (!written.refusal.empty() && options_.log) options_.log(written.refusal);
        shortcut.set("path", written.path.empty() ? Value{} : Value{written.path.string()});
    }
    shortcutsAsked_.push_back(std::move(shortcut));
    return Value{};
}

Value HostFramework::onNoMoreAds(const Value&) {
    ads_.noMoreAds();
    return Value{};
}

Value HostFramework::onSceneChangeAd(const Value&) {
    ads_.showSceneChange(now());
    return Value{};
}

Value HostFramework::onEmbedUiAd(const Value& payload) {
    ads_.showEmbedUI(now(), payload["completeHandler"]);
    return Value{};
}

Value HostFramework::onBannerVisible(const Value& payload) {
    ads_.setBannerVisible(payload["visible"].truthy());
    return Value{};
}

void HostFramework::openPage(const std::string& url, const char* what) {
    if (!url.empty() && options_.openUrl && options_.openUrl(url)) return;
    if (options_.log) options_.log(std::string("the host could not open ") + what);
}

Value HostFramework::onShowAppDetail(const Value& payload) {
    openPage(options_.storePages.appPage(options_.deviceProfile, payload["id"].asText()),
             "the app's store page");
    return Value{};
}

Value HostFramework::onOpenPublisherPage(const Value&) {
    openPage(options_.storePages.publisherPage, "the publisher's store page");
    return Value{};
}

bool HostFramework::videoAdsShown() const {
    return options_.simulatedAds && options_.videoAds;
}

Value HostFramework::onVideoAdReady(const Value&) {
    return Value{videoAdsShown()};
}

Value HostFramework::onShowVideoAd(const Value& payload) {
    if (!videoAdsShown()) return Value{false};
    ads_.showVideo(now(), payload["completeHandler"]);
    return Value{true};
}

Value HostFramework::onShowLogo(const Value&) {
    storeLogoVisible_ = true;
    return Value{};
}

Value HostFramework::onHideLogo(const Value&) {
    storeLogoVisible_ = false;
    return Value{};
}

Value HostFramework::answerNone(const Value&) {
    return Value{};
}

}  // namespace fp::host
