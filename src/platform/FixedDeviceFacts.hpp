#pragma once
// Device facts measured once: the real desktop's, or an emulated device's.

#include <optional>
#include <string>
#include <utility>

#include "platform/DeviceProfile.hpp"
#include "platform/api/DeviceFacts.hpp"

namespace fp::platform {

class FixedDeviceFacts final : public DeviceFacts {
public:
    FixedDeviceFacts(DeviceProfile profile, std::optional<std::string> descriptor)
        : profile_(std::move(profile)), descriptor_(std::move(descriptor)) {}

    // The desktop this program runs on, read through SDL (its video subsystem must be up for
    // the density). The desktop game keeps its design size, so the full-screen size it
    // reports is the window's: `windowWidth` x `windowHeight`.
    static DeviceProfile desktop(int windowWidth, int windowHeight);

    std::string operatingSystem() const override { return profile_.os; }
    std::string manufacturer() const override { return profile_.manufacturer; }
    std::string language() const override { return profile_.language; }
    double dpi() const override { return profile_.dpi; }
    int fullScreenWidth() const override { return profile_.fullScreenWidth; }
    int fullScreenHeight() const override { return profile_.fullScreenHeight; }
    std::optional<std::string> applicationDescriptor() const override { return descriptor_; }

    const DeviceProfile& profile() const { return profile_; }

private:
    DeviceProfile profile_;
    std::optional<std::string> descriptor_;
};

}  // namespace fp::platform
