#include "hostkit/api/KitCallTable.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamekit/utils/GameUtils.hpp"
#include "hostkit/api/AdAPI.hpp"
#include "hostkit/api/AppWallAPI.hpp"
#include "hostkit/api/UtilsAPI.hpp"
#include "platform/api/KitCalls.hpp"

namespace fp {

using platform::KitCalls;
using runtime::Value;

namespace {

enum class Param {
    Text,          // required text
    OptionalText,  // text, or left out for the function's default
    TextOrNone,    // text, none, or left out (none)
};

struct Parameter {
    const char* name;
    Param kind;
};

struct Entry {
    const char* name;
    std::vector<Parameter> params;
    // `args` are checked against `params`; `handler` reports to the caller.
    std::function<Value(const Value::List& args, const Value& handler)> run;
};

void check(const Entry& entry, const Value::List& args) {
    const std::string name = entry.name;
    if (args.size() > entry.params.size())
        throw std::invalid_argument(name + " takes at most " + std::to_string(entry.params.size()) +
                                    " arguments");
    for (std::size_t i = 0; i < entry.params.size(); ++i) {
        const Parameter& p = entry.params[i];
        const bool given = i < args.size();
        const bool fits = p.kind == Param::Text ? given && args[i].isText()
                          : p.kind == Param::OptionalText
                              ? !given || args[i].isText()
                              : !given || args[i].isText() || args[i].isNone();
        if (!fits)
            throw std::invalid_argument(name + ": \"" + p.name + "\" must be a text" +
                                        (p.kind == Param::TextOrNone ? " or null" : ""));
    }
}

// The argument at `i` as its function wants it.
std::optional<std::string> optionalText(const Value::List& args, std::size_t i) {
    return i < args.size() ? std::optional<std::string>(args[i].asText()) : std::nullopt;
}
Value textOrNone(const Value::List& args, std::size_t i) {
    return i < args.size() ? args[i] : Value{};
}

Value nothing(void (*function)()) {
    function();
    return Value{};
}

}  // namespace

void KitCallTable::registerAll() {
    const auto key = apiInternalKey();
    const std::vector<Entry> table = {
        {"UtilsAPI.isTV", {}, [](auto&, auto&) { return Value{UtilsAPI::isTV()}; }},
        {"UtilsAPI.navigateToIndex",
         {},
         [](auto&, auto&) { return nothing(UtilsAPI::navigateToIndex); }},
        {"UtilsAPI.vibrate", {}, [](auto&, auto&) { return nothing(UtilsAPI::vibrate); }},
        {"UtilsAPI.showAppDetail",
         {{"id", Param::Text}},
         [](const Value::List& a, auto&) {
             UtilsAPI::showAppDetail(a[0].asText());
             return Value{};
         }},
        {"UtilsAPI.alert",
         {{"title", Param::Text},
          {"message", Param::Text},
          {"yesLabel", Param::OptionalText},
          {"noLabel", Param::TextOrNone}},
         [](const Value::List& a, const Value& handler) {
             UtilsAPI::alert(a[0].asText(), a[1].asText(), optionalText(a, 2), textOrNone(a, 3),
                             handler);
             return Value{};
         }},
        {"UtilsAPI.cancelAllLocalNotification",
         {},
         [](auto&, auto&) { return nothing(UtilsAPI::cancelAllLocalNotification); }},
        {"UtilsAPI.registerDeviceMessageCallback",
         {},
         [](auto&, const Value& handler) {
             UtilsAPI::registerDeviceMessageCallback(handler);
             return Value{};
         }},
        {"AdAPI.noMoreAds", {}, [](auto&, auto&) { return nothing(AdAPI::noMoreAds); }},
        {"AdAPI.videoAdIsSet", {}, [key](auto&, auto&) { return Value{AdAPI::videoAdIsSet(key)}; }},
        {"AdAPI.videoAdAvailable",
         {},
         [key](auto&, auto&) { return Value{AdAPI::videoAdAvailable(key)}; }},
        {"AdAPI.showVideoAd",
         {},
         [key](auto&, const Value& handler) { return Value{AdAPI::showVideoAd(key, handler)}; }},
        {"AppWallAPI.showLogo", {}, [](auto&, auto&) { return nothing(AppWallAPI::showLogo); }},
        {"AppWallAPI.hideLogo", {}, [](auto&, auto&) { return nothing(AppWallAPI::hideLogo); }},
        {"AppWallAPI.open", {}, [](auto&, auto&) { return nothing(AppWallAPI::open); }},
        // The rate fallback: the app's store page through the host when there is no link.
        {"GameUtils.gotoRateMe", {}, [](auto&, auto&) { return nothing(GameUtils::gotoRateMe); }},
    };
    for (const Entry& entry : table) {
        KitCalls::add(entry.name, [entry](const Value::List& args, const KitCalls::Report& report) {
            check(entry, args);
            Value handler{Value::Callback{[report](const Value::List& callbackArgs) {
                report(callbackArgs);
                return Value{};
            }}};
            return entry.run(args, handler);
        });
    }
}

}  // namespace fp
