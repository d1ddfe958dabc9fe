#pragma once
// The settings that ship with the game's assets (settings.json: store hosts, links, keys,
// switches), one flat record of texts, numbers and booleans. Header-only so the game and kit can
// read them without linking the platform backend; the backend installs the assets' settings at
// start, tests install their own. Until then there are none. UI thread only.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/BoundedJson.hpp"
#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

class AppSettings : public runtime::ServiceSlot<AppSettings, const AppSettings> {
public:
    // Until something is installed: no settings at all.
    using Fallback = AppSettings;

    AppSettings() = default;
    explicit AppSettings(std::map<std::string, std::string, std::less<>> texts,
                         std::map<std::string, double, std::less<>> numbers = {},
                         std::map<std::string, bool, std::less<>> flags = {})
        : texts_(std::move(texts)), numbers_(std::move(numbers)), flags_(std::move(flags)) {}

    // Reads one flat JSON object; entries that are not texts, numbers or booleans are left out, and
    // a document that is not an object gives no settings at all. Never throws.
    static AppSettings fromJson(std::string_view document) {
        AppSettings settings;
        const auto parsed = runtime::BoundedJson::parse(document);
        if (!parsed || !parsed->is_object()) return settings;
        for (const auto& [key, value] : parsed->items()) {
            if (value.is_string()) settings.texts_[key] = value.get<std::string>();
            if (value.is_number()) settings.numbers_[key] = value.get<double>();
            if (value.is_boolean()) settings.flags_[key] = value.get<bool>();
        }
        return settings;
    }

    // The text under `key`; none when it is missing or not a text.
    std::optional<std::string> text(std::string_view key) const {
        auto it = texts_.find(key);
        if (it == texts_.end()) return std::nullopt;
        return it->second;
    }
    // The number under `key`; none when it is missing or not a number.
    std::optional<double> number(std::string_view key) const {
        auto it = numbers_.find(key);
        if (it == numbers_.end()) return std::nullopt;
        return it->second;
    }

    // The boolean under `key`; none when it is missing or not a boolean.
    std::optional<bool> flag(std::string_view key) const {
        auto it = flags_.find(key);
        if (it == flags_.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, double, std::less<>> numbers_;
    std::map<std::string, bool, std::less<>> flags_;
};

}  // namespace fp::platform
