#include "hostkit/api/HostCommands.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "hostkit/api/API.hpp"

namespace fp {

using runtime::Value;

namespace {

constexpr auto Q = CommandWay::Queued;
constexpr auto H = CommandWay::NeedsHost;
constexpr auto NOTHING = CommandResult::Nothing;
constexpr auto BY_TRUTH = CommandResult::ByTruth;
constexpr auto STRICT = CommandResult::Strict;
constexpr auto TEXT = CommandResult::Text;
constexpr auto RECORD = CommandResult::RecordOrNone;
constexpr bool NO_PAYLOAD = false;
constexpr bool PAYLOAD = true;

const Value NONE;

std::vector<HostCommand> buildTable() {
    return {
        // UtilsAPI
        {"platformID", "QUORREL_PLATFORM_ID", H, TEXT, NO_PAYLOAD, {}},
        {"isAmazon", "QUORREL_IS_AMAZON", H, BY_TRUTH, NO_PAYLOAD, {}},
        {"isTV", "QUORREL_IS_TV", H, BY_TRUTH, NO_PAYLOAD, {}},
        {"navigateToIndex", "QUORREL_MORE_GAME", H, NOTHING, NO_PAYLOAD, {}},
        {"showInfo", "QUORREL_SHOW_INFO", Q, NOTHING, PAYLOAD, {{"info", ""}, {"delay", 3000}}},
        {"track",
         "QUORREL_GOOGLE_ANALYTICS",
         Q,
         NOTHING,
         PAYLOAD,
         {{"key", ""}, {"data", NONE}, {"toOrvel", false}}},
        {"showAppDetail", "QUORREL_SHOW_APP_DETAIL", H, NOTHING, PAYLOAD, {{"id", ""}}},
        {"vibrate", "QUORREL_BASE_VIBRATE", H, NOTHING, NO_PAYLOAD, {}},
        {"alert",
         "QUORREL_BASE_ALERT",
         Q,
         NOTHING,
         PAYLOAD,
         {{"title", ""},
          {"message", ""},
          {"yesLabel", "YES"},
          {"noLabel", NONE},
          {"handler", NONE}}},
        {"setLocalNotification",
         "QUORREL_BASE_ADD_LN",
         Q,
         NOTHING,
         PAYLOAD,
         {{"id", 0},
          {"seconds", 0},
          {"title", ""},
          {"message", ""},
          {"alertLabel", NONE},
          {"extraData", NONE}}},
        {"getLocalNotificationData", "QUORREL_BASE_GET_LN_DATA", H, RECORD, NO_PAYLOAD, {}},
        {"cancelLocalNotification", "QUORREL_BASE_CANCEL_LN", Q, NOTHING, PAYLOAD, {{"id", 0}}},
        {"cancelAllLocalNotification", "QUORREL_BASE_CANCEL_LN", Q, NOTHING, NO_PAYLOAD, {}},
        {"registerDeviceMessageCallback",
         "QUORREL_TV_MESSAGE_CB",
         Q,
         NOTHING,
         PAYLOAD,
         {{"handler", NONE}}},
        {"registerRemoteConfigCallback",
         "QUORREL_REMOTE_CONFIG_COMPLETE_CB",
         Q,
         NOTHING,
         PAYLOAD,
         {{"handler", NONE}}},
        {"createShortcut",
         "QUORREL_UTIL_CREATE_SHORTCUT",
         Q,
         NOTHING,
         PAYLOAD,
         {{"name", ""}, {"url", ""}, {"icon", Value::Bytes{}}}},
        // AdAPI
        {"noMoreAds", "QUORREL_NO_MORE_ADS", Q, NOTHING, NO_PAYLOAD, {}},
        {"showSceneChangeAd", "QUORREL_SHOW_SCENE_CHANGE_AD", Q, NOTHING, NO_PAYLOAD, {}},
        {"showEmbedUIAd",
         "QUORREL_SHOW_EMBED_UI_AD",
         Q,
         NOTHING,
         PAYLOAD,
         {{"completeHandler", NONE}}},
        {"showBannerAd", "QUORREL_SET_BANNER_AD_VISIBLE", Q, NOTHING, PAYLOAD, {{"visible", true}}},
        {"hideBannerAd",
         "QUORREL_SET_BANNER_AD_VISIBLE",
         Q,
         NOTHING,
         PAYLOAD,
         {{"visible", false}}},
        {"videoAdIsSet", "QUORREL_VIDEO_AD_IS_SET", H, STRICT, NO_PAYLOAD, {}},
        {"videoAdAvailable", "QUORREL_VIDEO_AD_IS_READY", H, STRICT, NO_PAYLOAD, {}},
        {"showVideoAd", "QUORREL_SHOW_VIDEO_AD", H, BY_TRUTH, PAYLOAD, {{"completeHandler", NONE}}},
        // AppWallAPI
        {"showLogo", "QUORREL_SHOW_APP_STORE_LOGO", H, NOTHING, NO_PAYLOAD, {}},
        {"hideLogo", "QUORREL_HIDE_APP_STORE_LOGO", Q, NOTHING, NO_PAYLOAD, {}},
        {"open", "QUORREL_OPEN_APP_STORE", H, NOTHING, NO_PAYLOAD, {}},
    };
}

std::string numberText(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, n);
    return error == std::errc{} ? std::string(buffer, end) : std::string{};
}

Value asText(const Value& answer) {
    switch (answer.kind()) {
        case Value::Kind::Text:
            return answer;
        case Value::Kind::Number:
            return Value{numberText(answer.asNumber())};
        case Value::Kind::Boolean:
            return Value{answer.asBoolean() ? "true" : "false"};
        default:
            return Value{};  // none, and kinds that have no text of their own
    }
}

}  // namespace

const std::vector<HostCommand>& HostCommands::all() {
    static const std::vector<HostCommand> table = buildTable();
    return table;
}

const HostCommand& HostCommands::of(std::string_view wrapper) {
    for (const auto& entry : all()) {
        if (entry.wrapper == wrapper) return entry;
    }
    throw std::out_of_range("no host command for wrapper " + std::string(wrapper));
}

Value HostCommands::convert(CommandResult kind, const Value& answer) {
    switch (kind) {
        case CommandResult::Nothing:
            return Value{};
        case CommandResult::ByTruth:
            return Value{answer.truthy()};
        case CommandResult::Strict:
            return Value{answer.isBoolean() && answer.asBoolean()};
        case CommandResult::Text:
            return asText(answer);
        case CommandResult::RecordOrNone:
            return answer.isRecord() ? answer : Value{};
    }
    return Value{};
}

Value HostCommands::notReadyResult(CommandResult kind) {
    bool boolean = kind == CommandResult::ByTruth || kind == CommandResult::Strict;
    return boolean ? Value{false} : Value{};
}

Value HostCommands::send(const HostCommand& entry, Arguments args) {
    Value payload;
    if (entry.hasPayload) {
        auto arg = args.begin();
        for (const auto& field : entry.fields) {
            bool given = arg != args.end() && arg->has_value();
            payload.set(std::string(field.name), given ? **arg : field.defaultValue);
            if (arg != args.end()) ++arg;
        }
    }
    const std::string command(entry.command);
    if (entry.way == CommandWay::Queued) {
        API::addAPICall(command, payload);
        return Value{};
    }
    if (!API::isReady()) return notReadyResult(entry.result);
    return convert(entry.result, API::apiCall(command, payload));
}

}  // namespace fp
