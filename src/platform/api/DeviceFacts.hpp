#pragma once
// What the device says about itself: the texts, density and screen size the layout is measured
// from, and the application descriptor. Read on the UI thread at start-up.
// Header-only so the kit can read it without linking the platform backend; the backend
// installs its own implementation before the game starts, tests install fakes.

#include <memory>
#include <optional>
#include <string>

namespace fp::platform {

class DeviceFacts {
public:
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

    // The installed implementation; a plain desktop without a descriptor until one is
    // installed.
    static const DeviceFacts& current();
    // Installs `facts` for everyone who reads them from now on; none restores the fallback.
    static void install(std::shared_ptr<const DeviceFacts> facts) { slot() = std::move(facts); }

private:
    class Desktop;
    static std::shared_ptr<const DeviceFacts>& slot() {
        static std::shared_ptr<const DeviceFacts> installed;
        return installed;
    }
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

inline const DeviceFacts& DeviceFacts::current() {
    const auto& installed = slot();
    if (installed) return *installed;
    static const Desktop fallback;
    return fallback;
}

}  // namespace fp::platform
