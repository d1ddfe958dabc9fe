#pragma once
// An emulated device (`--device`): what it reports about itself, and what its host framework
// answers for the store (platform id, Amazon flag). Presets for common phones and tablets, or
// a JSON file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fp::platform {

struct DeviceProfile {
    std::string name;
    std::string os;  // operating-system text, e.g. "iPhone OS 16.5 iPhone14,5"
    std::string manufacturer = "Unknown";
    std::string language = "en";  // e.g. "en-US", "zh-CN"
    double dpi = 96;
    int fullScreenWidth = 0;  // pixels, in the order the device reports them
    int fullScreenHeight = 0;
    std::optional<std::string> platformId = {};  // the app's id in this device's store, if any
    bool amazon = false;                         // the build comes from the Amazon store
};

struct DeviceProfileResult {
    std::optional<DeviceProfile> profile;
    std::string error;  // set when there is no profile: names the preset or file and the fault
};

// The preset of that name, or none.
std::optional<DeviceProfile> findDevicePreset(std::string_view name);
std::vector<std::string> devicePresetNames();

// A preset name, or else the path of a JSON profile file:
//   {"name": "...", "os": "...", "manufacturer": "...", "language": "...", "dpi": 401,
//    "width": 1242, "height": 2688, "platformId": "...", "amazon": false}
// "os", "dpi", "width" and "height" are required; the rest default to an unnamed device
// without a store id. Never throws.
DeviceProfileResult loadDeviceProfile(const std::string& nameOrFile);

// The same, from JSON text; `source` names it in error messages.
DeviceProfileResult parseDeviceProfile(const std::string& json, const std::string& source);

}  // namespace fp::platform
