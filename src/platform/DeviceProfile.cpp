#include "platform/DeviceProfile.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "runtime/BoundedFile.hpp"
#include "runtime/BoundedJson.hpp"

namespace fp::platform {
namespace {

// Screen sizes are reported the way each system does: Android and iOS give the portrait
// size of phones, tablets their natural orientation.
const std::vector<DeviceProfile>& presets() {
    static const std::vector<DeviceProfile> table = {
        {.name = "android-phone",
         .os = "Linux 5.10.157-android13-4-00001-g5e8a8a4c",
         .manufacturer = "samsung SM-G991B",
         .language = "en-US",
         .dpi = 421,
         .fullScreenWidth = 1080,
         .fullScreenHeight = 2400},
        {.name = "android-tablet",
         .os = "Linux 5.4.254-qgki-27784358",
         .manufacturer = "samsung SM-X700",
         .language = "en-GB",
         .dpi = 274,
         .fullScreenWidth = 2560,
         .fullScreenHeight = 1600},
        {.name = "amazon-tablet",
         .os = "Linux 4.14.186+ Fire OS 7.3.2.9",
         .manufacturer = "Amazon KFTRWI",
         .language = "en-US",
         .dpi = 224,
         .fullScreenWidth = 1920,
         .fullScreenHeight = 1200,
         .platformId = "B0C7K4QZ9M",
         .amazon = true},
        {.name = "iphone",
         .os = "iPhone OS 16.5 iPhone14,5",
         .manufacturer = "Apple iOS",
         .language = "en-US",
         .dpi = 460,
         .fullScreenWidth = 1170,
         .fullScreenHeight = 2532,
         .platformId = "1592643071"},
        // iPadOS reports itself with the iPhone OS name followed by the model.
        {.name = "ipad",
         .os = "iPhone OS 16.5 iPad13,18",
         .manufacturer = "Apple iOS",
         .language = "en-US",
         .dpi = 264,
         .fullScreenWidth = 1640,
         .fullScreenHeight = 2360,
         .platformId = "1592643071"},
    };
    return table;
}

// A profile is a few lines; a larger file is refused unread.
constexpr std::size_t kMaxProfileBytes = 64 * 1024;
// Beyond this a screen costs minutes and gigabytes to draw, and no device has one.
constexpr double kMaxScreenSide = 8192;

DeviceProfileResult fail(const std::string& source, const std::string& fault) {
    return {std::nullopt, "device profile " + source + ": " + fault};
}

}  // namespace

std::optional<DeviceProfile> findDevicePreset(std::string_view name) {
    for (const auto& p : presets())
        if (p.name == name) return p;
    return std::nullopt;
}

std::vector<std::string> devicePresetNames() {
    std::vector<std::string> names;
    for (const auto& p : presets()) names.push_back(p.name);
    return names;
}

DeviceProfileResult parseDeviceProfile(const std::string& json, const std::string& source) {
    const auto parsed = runtime::BoundedJson::parse(json);
    if (!parsed) return fail(source, "not valid JSON");
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) return fail(source, "not a JSON object");

    DeviceProfile p;
    p.name = source;
    auto text = [&](const char* key, std::string& out, bool required) -> std::string {
        auto it = doc.find(key);
        if (it == doc.end()) return required ? std::string("\"") + key + "\" is missing" : "";
        if (!it->is_string()) return std::string("\"") + key + "\" must be a text";
        out = it->get<std::string>();
        return "";
    };
    auto number = [&](const char* key, double low, double high, bool whole,
                      double& out) -> std::string {
        auto it = doc.find(key);
        if (it == doc.end()) return std::string("\"") + key + "\" is missing";
        if (!it->is_number()) return std::string("\"") + key + "\" must be a number";
        double v = it->get<double>();
        if (!std::isfinite(v) || v < low || v > high || (whole && std::trunc(v) != v)) {
            std::ostringstream range;
            range << '"' << key << "\" is out of range (" << (whole ? "a whole number " : "")
                  << "from " << low << " to " << high << ')';
            return range.str();
        }
        out = v;
        return "";
    };

    double width = 0, height = 0;
    std::string platformId;
    for (auto fault :
         {text("name", p.name, false), text("os", p.os, true),
          text("manufacturer", p.manufacturer, false), text("language", p.language, false),
          text("platformId", platformId, false), number("dpi", 1, 10000, false, p.dpi),
          number("width", 1, kMaxScreenSide, true, width),
          number("height", 1, kMaxScreenSide, true, height)}) {
        if (!fault.empty()) return fail(source, fault);
    }
    if (doc.contains("amazon")) {
        if (!doc.at("amazon").is_boolean())
            return fail(source, "\"amazon\" must be true or false");
        p.amazon = doc.at("amazon").get<bool>();
    }
    p.fullScreenWidth = static_cast<int>(width);
    p.fullScreenHeight = static_cast<int>(height);
    if (!platformId.empty()) p.platformId = platformId;
    return {p, ""};
}

DeviceProfileResult loadDeviceProfile(const std::string& nameOrFile) {
    if (auto preset = findDevicePreset(nameOrFile)) return {preset, ""};
    const auto read = runtime::BoundedFile::read(nameOrFile, kMaxProfileBytes);
    if (read.missing) {
        std::string known;
        for (const auto& n : devicePresetNames()) known += (known.empty() ? "" : ", ") + n;
        return fail(nameOrFile, "no such preset (" + known + ") and no such file");
    }
    if (!read.bytes) return {std::nullopt, "device profile " + read.error};
    return parseDeviceProfile(*read.bytes, nameOrFile);
}

}  // namespace fp::platform
