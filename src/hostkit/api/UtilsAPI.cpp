#include "hostkit/api/UtilsAPI.hpp"

#include "hostkit/api/HostCommands.hpp"

namespace fp {

using runtime::Value;

namespace {

Value send(std::string_view wrapper, HostCommands::Arguments args = {}) {
    return HostCommands::send(wrapper, args);
}

template <class T>
std::optional<Value> optionalArg(const std::optional<T>& v) {
    return HostCommands::given(v);
}

}  // namespace

std::optional<std::string> UtilsAPI::platformID() {
    Value id = send("platformID");
    if (!id.isText()) return std::nullopt;
    return id.asText();
}

bool UtilsAPI::isAmazon() {
    return send("isAmazon").asBoolean();
}

bool UtilsAPI::isTV() {
    return send("isTV").asBoolean();
}

void UtilsAPI::navigateToIndex() {
    send("navigateToIndex");
}

void UtilsAPI::showInfo(const std::string& info, std::optional<int> delay) {
    send("showInfo", {Value{info}, optionalArg(delay)});
}

void UtilsAPI::track(const std::string& key, const Value& data, std::optional<bool> toOrvel) {
    send("track", {Value{key}, data, optionalArg(toOrvel)});
}

void UtilsAPI::showAppDetail(const std::string& id) {
    send("showAppDetail", {Value{id}});
}

void UtilsAPI::vibrate() {
    send("vibrate");
}

void UtilsAPI::alert(const std::string& title, const std::string& message,
                     std::optional<std::string> yesLabel, const Value& noLabel,
                     const Value& handler) {
    send("alert", {Value{title}, Value{message}, optionalArg(yesLabel), noLabel, handler});
}

void UtilsAPI::setLocalNotification(int id, double seconds, const std::string& title,
                                    const std::string& message, const Value& alertLabel,
                                    const Value& extraData) {
    send("setLocalNotification",
         {Value{id}, Value{seconds}, Value{title}, Value{message}, alertLabel, extraData});
}

Value UtilsAPI::getLocalNotificationData() {
    return send("getLocalNotificationData");
}

void UtilsAPI::cancelLocalNotification(int id) {
    send("cancelLocalNotification", {Value{id}});
}

void UtilsAPI::cancelAllLocalNotification() {
    send("cancelAllLocalNotification");
}

void UtilsAPI::registerDeviceMessageCallback(const Value& handler) {
    send("registerDeviceMessageCallback", {handler});
}

void UtilsAPI::registerRemoteConfigCallback(const Value& handler) {
    send("registerRemoteConfigCallback", {handler});
}

void UtilsAPI::createShortcut(const std::string& name, const std::string& url,
                              const Value::Bytes& icon) {
    send("createShortcut", {Value{name}, Value{url}, Value{icon}});
}

}  // namespace fp
