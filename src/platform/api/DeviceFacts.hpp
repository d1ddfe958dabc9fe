#pragma once
// What the device says about itself: the texts, density and screen size the layout is measured
// from, and the application descriptor. Read on the UI thread at start-up.
// Header-only so the kit can read it without linking the platform backend; the backend
// installs its own implementation before the game starts, tests install fakes.

#include <memory>
#include <optional>
#include <string>

#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

class DeviceFacts : public runtime::ServiceSlot<DeviceFacts, const DeviceFacts> {
public:
    class Desktop;
    // Until the backend installs its own (tests install fakes): a plain desktop without a
    // descriptor.
    using Fallback = Desktop;

    virtual ~DeviceFacts() = default;

    // The operating-system text, such as "Windows 10", "Mac OS 14", "iPhone OS 17.2",
    // "Linux 6.1" or "Android 13".
    virtual std::string operatingSystem() const = 0;
    virtual std::string manufacturer() const = 0;
    // The system language text, such as "en", "zh-CN".
    virtual std::string language() const = 0;
    // Screen density in dots per inch; always above 0.
    virtual double dpi() const = 0;
    // Full-screen size in pixels, in whichever order the device reports it.
    virtual int fullScreenWidth() const = 0;
    virtual int fullScreenHeight() const = 0;
    // The application descriptor document as text; none when it cannot be had.
    virtual std::optional<std::string> applicationDescriptor() const = 0;
};

class DeviceFacts::Desktop final : public DeviceFacts {
public:
    std::string operatingSystem() const override { return "Linux"; }
    std::string manufacturer() const override { return ""; }
    std::string language() const override { return "en"; }
    double dpi() const override { return 96; }
    int fullScreenWidth() const override { return 1024; }
    int fullScreenHeight() const override { return 768; }
    std::optional<std::string> applicationDescriptor() const override { return std::nullopt; }
};

}  // namespace fp::platform
