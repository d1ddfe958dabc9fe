#include "hostkit/api/HostCommands.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "hostkit/api/API.hpp"
#include "runtime/NumberText.hpp"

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
        {.wrapper = "platformID",
         .command = "QUORREL_PLATFORM_ID",
         .way = H,
         .result = TEXT,
         .hasPayload = NO_PAYLOAD},
        {.wrapper = "isAmazon",
         .command = "QUORREL_IS_AMAZON",
         .way = H,
         .result = BY_TRUTH,
         .hasPayload = NO_PAYLOAD},
        {.wrapper = "isTV",
         .command = "QUORREL_IS_TV",
         .way = H,
         .result = BY_TRUTH,
         .hasPayload = NO_PAYLOAD},
        {.wrapper = "navigateToIndex",
         .command = "QUORREL_MORE_GAME",
         .way = H,
         .result = NOTHING,
         .hasPayload = NO_PAYLOAD},
        {.wrapper = "showInfo",
         .command = "QUORREL_SHOW_INFO",
         .way = Q,
         .result = NOTHING,
         .hasPayload = PAYLOAD,
         .fields = {{"info", ""}, {"delay", 3000}}},
        {.wrapper = "track",
         .command = "QUORREL_GOOGLE_ANALYTICS",
         .way = Q,
         .result = NOTHING,
         .hasPayload = PAYLOAD,
         .fields = {{"key", ""}, {"data", NONE}, {"toOrvel", false}}},
        {.wrapper = "showAppDetail",
         .command = "QUORREL_SHOW_APP_DETAIL",
         .way = H,
         .result = NOTHING,
         .hasPayload = PAYLOAD,
         .fields = {{"id", ""}}},
        {.wrapper = "vibrate",
         .command = "QUORREL_BASE_VIBRATE",
         .way = H,
         .result = NOTHING,
         .hasPayload = NO_PAYLOAD},
        {.wrapper = "alert",
         .command = "QUORREL_BASE_ALERT",
         .way = Q,
         .result = NOTHING,
         .hasPayload = PAYLOAD,
         .fields = {{"title", ""},
                    {"message", ""},
                    {"yesLabel", "YES"},
                    {"noLabel", NONE},
                    {"handler", NONE}}},
        {.wrapper = "setLocalNotification",
         .command = "QUORREL_BASE_ADD_LN",
         .way = Q,
         .result = NOTHING,
         .hasPayload = PAYLOAD,
         .fields = {{"id", 0},
                    {"seconds", 0},
                    {"title", ""},
                    {"message", ""},
                    {"alertLabel", NONE},
                    {"extraData", NONE}}},
        {.wrapper = "getLocalNotificationData",
         .command = "QUORREL_BASE_GET_LN_DATA",
         .way = H,
         .result = RECORD,
         .hasPayload = NO_PAYLOAD},
        {.wrapper = "cancelLocalNotification",
         .command = "QUORREL_BASE_CANCEL_LN",
         .way = Q,
         .result = NOTHING,
         .hasPayload = PAYLOAD,
         .fields = {{"id", 0}}},
        {.wrapper = "cancelAllLocalNotification",
         .command = "QUORREL_BASE_CANCEL_LN",
         .way = Q,
         .result = NOTHING,
         .hasPayload = NO_PAYLOAD},
        {.wrapper = "registerDeviceMessageCallback",
         .command = "QUORREL_TV_MESSAGE_CB",
         .way = Q,
         .result = NOTHING,
         .hasPayload = PAYLOAD,
         .fields = {{"handler", NONE}}},
        {.wrapper = "registerRemoteConfigCallback",
         .command = "QUORREL_REMOTE_CONFIG_COMPLETE_CB",
         .way = Q,
         .result = NOTHING,
         .hasPayload = PAYLOAD,
         .fields = {{"handler", NONE}}},
        {.wrapper = "createShortcut",
         .command = "QUORREL_UTIL_CREATE_SHORTCUT",
         .way = Q,
         .result = NOTHING,
         .hasPayload = PAYLOAD,
         .fields = {{"name", ""}, {"url", ""}, {"icon", Value::Bytes{}}}},
        // AdAPI
        {.wrapper = "noMoreAds",
         .command = "QUORREL_NO_MORE_ADS",
         .way = Q,
         .result = NOTHING,
         .hasPayload = NO_PAYLOAD},
        {.wrapper = "showSceneChangeAd",
         .command = "QUORREL_SHOW_SCENE_CHANGE_AD",
         .way = Q,
         .result = NOTHING,
         .hasPayload = NO_PAYLOAD},
        {.wrapper = "showEmbedUIAd",
         .command = "QUORREL_SHOW_EMBED_UI_AD",
         .way = Q,
         .result = NOTHING,
         .hasPayload = PAYLOAD,
         .fields = {{"completeHandler", NONE}}},
        {.wrapper = "showBannerAd",
         .command = "QUORREL_SET_BANNER_AD_VISIBLE",
         .way = Q,
         .result = NOTHING,
         .hasPayload = PAYLOAD,
         .fields = {{"visible", true}}},
        {.wrapper = "hideBannerAd",
         .command = "QUORREL_SET_BANNER_AD_VISIBLE",
         .way = Q,
         .result = NOTHING,
         .hasPayload = PAYLOAD,
         .fields = {{"visible", false}}},
        {.wrapper = "videoAdIsSet",
         .command = "QUORREL_VIDEO_AD_IS_SET",
         .way = H,
         .result = STRICT,
         .hasPayload = NO_PAYLOAD},
        {.wrapper = "videoAdAvailable",
         .command = "QUORREL_VIDEO_AD_IS_READY",
         .way = H,
         .result = STRICT,
         .hasPayload = NO_PAYLOAD},
        {.wrapper = "showVideoAd",
         .command = "QUORREL_SHOW_VIDEO_AD",
         .way = H,
         .result = BY_TRUTH,
         .hasPayload = PAYLOAD,
         .fields = {{"completeHandler", NONE}}},
        // AppWallAPI
        {.wrapper = "showLogo",
         .command = "QUORREL_SHOW_APP_STORE_LOGO",
         .way = H,
         .result = NOTHING,
         .hasPayload = NO_PAYLOAD},
        {.wrapper = "hideLogo",
         .command = "QUORREL_HIDE_APP_STORE_LOGO",
         .way = Q,
         .result = NOTHING,
         .hasPayload = NO_PAYLOAD},
        {.wrapper = "open",
         .command = "QUORREL_OPEN_APP_STORE",
         .way = H,
         .result = NOTHING,
         .hasPayload = NO_PAYLOAD},
    };
}

std::string numberText(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    return runtime::shortestNumberText(n);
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
