// Device profile files given with --device. None may crash or throw; an accepted profile
// has a usable screen and density.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/DeviceProfile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string json(reinterpret_cast<const char*>(data), size);
    auto result = fp::platform::parseDeviceProfile(json, "fuzz.json");
    if (result.profile) {
        const auto& p = *result.profile;
        if (p.fullScreenWidth < 1 || p.fullScreenHeight < 1 || !(p.dpi > 0)) std::abort();
    } else if (result.error.empty()) {
        std::abort();
    }
    return 0;
}
