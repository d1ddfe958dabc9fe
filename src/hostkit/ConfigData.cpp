#include "hostkit/ConfigData.hpp"

#include <cmath>
#include <stdexcept>

#include "hostkit/api/UtilsAPI.hpp"
#include "platform/api/AppSettings.hpp"
#include "runtime/NumberText.hpp"

namespace fp {

using runtime::Value;

namespace {

// The text form of a record value; none for none and for kinds without one.
std::optional<std::string> textOf(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Text:
            return v.asText();
        case Value::Kind::Boolean:
            return std::string(v.asBoolean() ? "true" : "false");
        case Value::Kind::Number: {
            const double n = v.asNumber();
            if (std::isnan(n)) return std::string("NaN");
            if (std::isinf(n)) return std::string(n > 0 ? "Infinity" : "-Infinity");
            return runtime::shortestNumberText(n);
        }
        default:
            return std::nullopt;
    }
}

struct BadIcon {};

}  // namespace

std::shared_ptr<ConfigData>& ConfigData::slot() {
    static std::shared_ptr<ConfigData> instance;
    return instance;
}

bool& ConfigData::constructed() {
    static bool made = false;
    return made;
}

ConfigData& ConfigData::instance() {
    auto& s = slot();
    if (!s) {
        s = std::make_shared<ConfigData>();
        std::weak_ptr<ConfigData> weak = s;
        UtilsAPI::registerRemoteConfigCallback(
            Value{Value::Callback{[weak](const Value::List& args) {
                if (auto self = weak.lock()) self->onRemoteConfig(args.empty() ? Value{} : args[0]);
                return Value{};
            }}});
    }
    return *s;
}

ConfigData::ConfigData() {
    if (constructed()) throw std::logic_error("Please use static instance property");
    constructed() = true;
    shortcutLink = platform::AppSettings::current().text(SHORTCUT_LINK_SETTING);
}

void ConfigData::resetForTests() {
    slot().reset();
    constructed() = false;
}

void ConfigData::onRemoteConfig(const Value& record) {
    isRemoteData_ = true;
    try {
        apply(record);
    } catch (const BadIcon&) {
        // The values applied before the icon stay.
    }
    runtime::Event complete(COMPLETE);
    dispatchEvent(complete);
}

void ConfigData::apply(const Value& record) {
    if (!record.isRecord()) return;
    miniGameLink = textOf(record["mgLink"]);
    miniGameLogo = textOf(record["mgLogo"]);
    adDataURL = textOf(record["adData"]);
    // The shortcut keeps its values unless the record brings one that reads as true.
    const auto keepUnlessTrue = [&record](std::optional<std::string>& field, std::string_view key) {
        const Value& v = record[key];
        if (!v.truthy()) return;
        if (auto text = textOf(v)) field = std::move(text);
    };
    keepUnlessTrue(shortcutLogo, "scLogo");
    keepUnlessTrue(shortcutLink, "scLink");
    keepUnlessTrue(shortcutName, "scName");
    const Value& icon = record["scIcon"];
    if (icon.truthy()) {
        if (!icon.isBytes()) throw BadIcon{};
        // An empty buffer is no icon: the field stays as it was.
        if (!icon.asBytes().empty()) shortcutIcon = icon.asBytes();
    }
}

}  // namespace fp
