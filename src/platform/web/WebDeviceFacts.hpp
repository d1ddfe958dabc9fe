#pragma once
// What the browser says of the device: screen size in device pixels, density from
// devicePixelRatio, language and platform. Read once, when made.

#include <optional>
#include <string>

#include "platform/api/DeviceFacts.hpp"

namespace fp::platform::web {

class WebDeviceFacts final : public DeviceFacts {
public:
    // `descriptor`: the application descriptor from the assets, if any.
    explicit WebDeviceFacts(std::optional<std::string> descriptor);

    std::string operatingSystem() const override { return os_; }
    std::string manufacturer() const override { return manufacturer_; }
    std::string language() const override { return language_; }
    double dpi() const override { return dpi_; }
    int fullScreenWidth() const override { return width_; }
    int fullScreenHeight() const override { return height_; }
    std::optional<std::string> applicationDescriptor() const override { return descriptor_; }

    // The CSS-pixel density a browser calls 1 (devicePixelRatio 1).
    static constexpr double kCssDpi = 96.0;

private:
    std::string os_;
    std::string manufacturer_;
    std::string language_;
    double dpi_ = kCssDpi;
    int width_ = 0;
    int height_ = 0;
    std::optional<std::string> descriptor_;
};

}  // namespace fp::platform::web
